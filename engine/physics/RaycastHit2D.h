#pragma once
// One collider hit by a ray.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;          // a ray that starts inside the collider gets the reversed ray direction
    float distance = 0;   // from the ray's origin, in world units
};

} // namespace engine
