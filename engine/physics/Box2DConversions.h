#pragma once
// Between the engine's types and Box2D's (inside the physics area only).

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
class Collider2D;
}

namespace engine::physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec2(const b2Vec2& v) { return {v.x, v.y}; }

// Every fixture is made by a collider, which it names in its user data.
inline Collider2D* colliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

struct Pose {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
};

// The world position and rotation of a transform; a pose that is not a finite number (a
// broken scale or position) becomes the origin with a warning rather than a corrupt world.
inline Pose poseOf(const Transform& t) {
    Vec3 p = t.position();
    Pose pose{{p.x, p.y}, t.rotation() * kDegToRad};
    if (!std::isfinite(pose.position.x) || !std::isfinite(pose.position.y) || !std::isfinite(pose.angle)) {
        Log::warning("Physics: the transform of '" + t.gameObject().path() + "' is not a finite pose");
        return {};
    }
    return pose;
}

inline bool samePose(const Pose& a, const b2Body& body) {
    const b2Vec2& p = body.GetPosition();
    constexpr float tolerance = 1e-6f;
    return std::abs(p.x - a.position.x) <= tolerance && std::abs(p.y - a.position.y) <= tolerance &&
           std::abs(body.GetAngle() - a.angle) <= tolerance;
}

} // namespace engine::physics
