#pragma once
// The outline of a collider: polygons (simple, either winding, concave allowed) and circles,
// in whichever frame the holder says (a collider's local space, or its body's frame).

#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct ColliderGeometry {
    struct Circle {
        Vec2 center;
        float radius = 0;
    };
    std::vector<std::vector<Vec2>> polygons;
    std::vector<Circle> circles;

    bool empty() const { return polygons.empty() && circles.empty(); }
    // Same shape counts and every coordinate within tolerance.
    bool nearlyEquals(const ColliderGeometry& other, float tolerance) const;
};

} // namespace engine
