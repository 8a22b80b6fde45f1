#pragma once
// What a component learns about a collision between two solid colliders, from its own side.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // unit, pointing from the other collider towards this one
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, null when static
    Vec2 relativeVelocity;                // the other body's velocity minus this one's
    std::vector<ContactPoint2D> contacts; // empty on exit
};

} // namespace engine
