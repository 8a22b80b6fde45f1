#pragma once
// The base of every exercise. Its own ending serves the chapter games: they leave through a
// good or a bad ending movie and go on with the chapter's action list.

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace OzaUtils::Interface {

class MainGameScript : public engine::Component {
public:
    // Set once the exercise has ended.
    bool gameIsDead = false;

    // state 1: the game was won; any other value: it was lost.
    virtual void die(int state);

    // The ending movie of a chapter game: "c" + chapter (1-based) + "o" + game + "g"/"b" + ".mp4".
    // The game number is read from a scene name of the form "cap" + chapter + "game" + number.
    static std::string EndingMovieName(std::string_view sceneName, int chapterIndex, bool won);
};

} // namespace OzaUtils::Interface
