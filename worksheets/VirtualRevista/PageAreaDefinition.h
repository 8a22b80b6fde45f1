#pragma once
// One clickable area of a magazine spread, as the page-area files "GameJSONData/Page{n}" hold it:
// a rectangle (centre and size, world units), its kind, the page of the spread it lies on and
// the two pictures the exercise's intro shows.

#include <string>

enum class PageAreaType { GAME = 0, IMAGE = 1 };
enum class PageSide { LEFT = 0, RIGHT = 1 };

struct PageAreaRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct PageAreaDefinition {
    PageAreaRect area;
    PageAreaType type = PageAreaType::GAME;
    PageSide side = PageSide::LEFT;
    std::string leftImage;
    std::string rightImage;

    PageAreaDefinition() = default;
    PageAreaDefinition(PageAreaRect area_, PageAreaType type_) : area(area_), type(type_) {}

    // The rectangle's text form.
    std::string ToString() const;
};
