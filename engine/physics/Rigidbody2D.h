#pragma once
// Puts its object under the physics simulation. The colliders on the object and below it (down
// to the next rigidbody) are its shapes. Dynamic bodies move by forces, gravity and contacts and
// write their pose back to the transform after each step; kinematic bodies move by their
// velocity or movePosition; static bodies only follow the transform. Moving the transform of
// any body teleports it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return _bodyType; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // A body that is not simulated has no contacts and is not found by queries.
    bool simulated() const { return _simulated; }
    void setSimulated(bool simulated);

    // Mass of a dynamic body: the field's value, or from the colliders' density when useAutoMass.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return _useAutoMass; }
    void setUseAutoMass(bool automatic);
    float linearDrag() const { return _linearDrag; }
    void setLinearDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float drag);
    float gravityScale() const { return _gravityScale; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return _freezeRotation; }
    void setFreezeRotation(bool frozen);
    // Keeps the world rotation (degrees) within [minRotation, maxRotation] when limitRotation.
    bool limitRotation() const { return _limitRotation; }
    void setRotationLimits(bool limit, float minDegrees, float maxDegrees);
    float minRotation() const { return _minRotation; }
    float maxRotation() const { return _maxRotation; }

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vec2 position() const;
    float rotation() const;

    // Forces act over the next step; impulses change the velocity at once. Dynamic bodies only.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the pose during the next step (sweeping through contacts on the way).
    void movePosition(Vec2 worldPosition);
    void moveRotation(float worldDegrees);

    bool isAwake() const;
    void wakeUp();
    void sleep();
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<Rigidbody2D>& t) {
        t.field("bodyType", &Rigidbody2D::_bodyType)
            .field("simulated", &Rigidbody2D::_simulated)
            .field("mass", &Rigidbody2D::_mass)
            .field("useAutoMass", &Rigidbody2D::_useAutoMass)
            .field("linearDrag", &Rigidbody2D::_linearDrag)
            .field("angularDrag", &Rigidbody2D::_angularDrag)
            .field("gravityScale", &Rigidbody2D::_gravityScale)
            .field("freezeRotation", &Rigidbody2D::_freezeRotation)
            .field("limitRotation", &Rigidbody2D::_limitRotation)
            .field("minRotation", &Rigidbody2D::_minRotation)
            .field("maxRotation", &Rigidbody2D::_maxRotation);
    }

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    void createBody();
    void destroyBody();
    void applyMass();
    bool moves() const;
    // Before a step: take a moved transform; queue the requested move.
    void syncWithTransform();
    void beginStep(float dt);
    // After a step: finish the move, keep the rotation limits, write the pose to the transform.
    void endStep();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    float _mass = 1;
    bool _useAutoMass = false;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    float _gravityScale = 1;
    bool _freezeRotation = false;
    bool _limitRotation = false;
    float _minRotation = -180;
    float _maxRotation = 180;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;
    std::optional<Vec2> _moveTarget;
    std::optional<float> _rotationTarget;
    Vec2 _velocityBeforeMove;
    float _angularVelocityBeforeMove = 0;
    std::uint64_t _syncedStamp = 0;
    size_t _worldIndex = 0;
};

} // namespace engine
