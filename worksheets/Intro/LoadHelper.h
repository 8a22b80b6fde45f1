#pragma once
// What the magazine chose, carried across the scene changes of one exercise: the Intro reads the
// pictures and the exercise scene, the magazine reads the page back when it starts again.

#include <string>

struct LoadHelper {
    LoadHelper() = delete;

    // Magazine page to reopen when the magazine scene starts; -1 when none is remembered.
    static inline int pageNumber = -1;
    // Scene name of the chosen exercise, also the name of its spoken requirement.
    static inline std::string selectedGameName;
    // Picture names under "Intro_images/" shown by the Intro.
    static inline std::string _leftImage;
    static inline std::string _rightImage;
};
