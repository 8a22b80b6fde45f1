#pragma once
// A rectangle of the framework's area files: lower-left corner and size in world units, and a
// position carried along (not used when areas are made).

#include "engine/core/Math.h"

namespace OzaUtils::Interface::VirtualRevista::Areas {

struct AreaRect {
    float x = 0, y = 0, width = 0, height = 0;
    engine::Vec3 position;

    AreaRect() = default;
    AreaRect(float x_, float y_, float width_, float height_, engine::Vec3 position_)
        : x(x_), y(y_), width(width_), height(height_), position(position_) {}
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
