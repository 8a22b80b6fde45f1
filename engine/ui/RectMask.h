#pragma once
// Cuts the graphics of its object and of everything below it to its rect (scroll views).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

class RectMask : public Component {};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace engine
