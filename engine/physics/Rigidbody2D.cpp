/*
 * Keeps one Box2D body for an enabled component and carries poses both ways between it and the
 * transform. Enabling builds the body from the stored fields and takes over colliders below it;
 * disabling lets them go. Setters of stored fields keep the value even without a body, so it takes
 * effect at the next enable. Around a step the order is syncWithTransform, beginStep, the solver,
 * then endStep, and change stamps tell a transform moved by other code from one that endStep
 * wrote.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
using namespace physics;

namespace {

b2BodyType toB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

} // namespace

void Rigidbody2D::OnEnable() {
    _world = &PhysicsWorld::current();
    createBody();
    // Colliders already in the world below this object now belong to this body.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>()) {
        // Skips colliders that hang on no body yet, those already on this one, and those with a
        // nearer rigidbody between them and this object.
        if (!c->attachedToBody() || c->_rigidbody == this || c->nearestRigidbody() != this) continue;
        c->detachFromBody();
        c->attachToBody();
    }
}

void Rigidbody2D::OnDisable() {
    // Copied before destroyBody, which detaches every collider, so the loop below still knows
    // which ones to put back.
    std::vector<Collider2D*> released = _colliders;
    destroyBody();
    // Only the body went (disabled or destroyed): its colliders stay in the world without it.
    if (!gameObject().activeInHierarchy()) return;
    for (Collider2D* c : released)
        if (c->isActiveAndEnabled() && !c->attachedToBody() && !c->composite()) c->attachToBody();
}

void Rigidbody2D::createBody() {
    Pose pose = poseOf(transform());
    b2BodyDef def;
    def.type = toB2(_bodyType);
    def.position = pose.position;
    def.angle = pose.angle;
    // Box2D expects damping of zero or more, so a negative drag counts as none.
    def.linearDamping = std::max(0.0f, _linearDrag);
    def.angularDamping = std::max(0.0f, _angularDrag);
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.enabled = _simulated;
    _body = _world->createBody(def);
    _world->addRigidbody(*this);
    // The body was just built from this pose, so the next sync has nothing to do unless the
    // transform changes again.
    _syncedStamp = transform().hierarchyChangeStamp();
    applyMass();
}

void Rigidbody2D::destroyBody() {
    if (!_body) return;
    std::vector<Collider2D*> colliders = _colliders;
    // Colliders let go first, while the body still exists, because destroying a Box2D body also
    // frees its fixtures.
    for (Collider2D* c : colliders) c->detachFromBody();
    _world->removeRigidbody(*this);
    _world->destroyBody(_body);
    _body = nullptr;
    // A move requested for this body must not carry over to the one built at the next enable.
    _moveTarget.reset();
    _rotationTarget.reset();
}

// Recomputes mass from the shapes, then scales it to the _mass field unless automatic mass is on
// or the field is not positive. Must run again after any Box2D call that resets mass data.
void Rigidbody2D::applyMass() {
    if (!_body || _bodyType != RigidbodyType2D::Dynamic) return;
    _body->ResetMassData();
    if (_useAutoMass || _mass <= 0) return;
    b2MassData data;
    _body->GetMassData(&data);
    if (data.mass <= 0 || _colliders.empty()) {
        // With no shape mass to scale, the body gets the mass at its origin and zero rotational
        // inertia, so torques do not turn it.
        data = {_mass, {0, 0}, 0};
    } else {
        // Inertia grows in proportion to mass for the same shape: shapes giving mass 4 and inertia
        // 2 with _mass 1 make the ratio 0.25 and the inertia 0.5. The centre of mass stays.
        const float ratio = _mass / data.mass;
        data.mass = _mass;
        data.I *= ratio;
    }
    _body->SetMassData(&data);
}

// A sleeping body counts as moving too, since a contact or force may wake it.
bool Rigidbody2D::moves() const { return _body && _simulated && _bodyType != RigidbodyType2D::Static; }

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    _bodyType = type;
    if (!_body) return;
    // SetType recomputes mass from the shapes, so the chosen mass is applied again afterwards.
    _body->SetType(toB2(type));
    applyMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
    _simulated = simulated;
    if (_body) _body->SetEnabled(simulated);
}

// Box2D reports zero mass for bodies that are not dynamic, so those return the field instead.
float Rigidbody2D::mass() const { return _body && _bodyType == RigidbodyType2D::Dynamic ? _body->GetMass() : _mass; }

void Rigidbody2D::setMass(float mass) {
    _mass = mass;
    applyMass();
}

void Rigidbody2D::setUseAutoMass(bool automatic) {
    _useAutoMass = automatic;
    applyMass();
}

void Rigidbody2D::setLinearDrag(float drag) {
    _linearDrag = drag;
    if (_body) _body->SetLinearDamping(std::max(0.0f, drag));
}

void Rigidbody2D::setAngularDrag(float drag) {
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(std::max(0.0f, drag));
}

void Rigidbody2D::setGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool frozen) {
    _freezeRotation = frozen;
    if (!_body) return;
    // This also resets the mass data, hence applyMass after it.
    _body->SetFixedRotation(frozen);
    applyMass();
}

void Rigidbody2D::setRotationLimits(bool limit, float minDegrees, float maxDegrees) {
    // Checked before anything is stored, so a rejected call leaves the old limits; endStep's
    // std::clamp needs them in order.
    if (minDegrees > maxDegrees) throw std::invalid_argument("Rigidbody2D::setRotationLimits: minimum above maximum");
    _limitRotation = limit;
    _minRotation = minDegrees;
    _maxRotation = maxDegrees;
}

Vec2 Rigidbody2D::velocity() const { return _body ? toVec2(_body->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (_body) _body->SetLinearVelocity(physics::toB2(velocity));
}

// Box2D works in radians, this class's interface in degrees.
float Rigidbody2D::angularVelocity() const { return _body ? _body->GetAngularVelocity() / kDegToRad : 0; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (_body) _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const { return _body ? toVec2(_body->GetPosition()) : transform().position().xy(); }

float Rigidbody2D::rotation() const { return _body ? _body->GetAngle() / kDegToRad : transform().rotation(); }

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!_body) return;
    // The true argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulseToCenter(physics::toB2(force), true);
    else _body->ApplyForceToCenter(physics::toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulse(physics::toB2(force), physics::toB2(worldPoint), true);
    else _body->ApplyForce(physics::toB2(force), physics::toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->ApplyAngularImpulse(torque, true);
    else _body->ApplyTorque(torque, true);
}

// Only records the target; the next beginStep uses it, and a later call before then replaces it.
void Rigidbody2D::movePosition(Vec2 worldPosition) { _moveTarget = worldPosition; }

void Rigidbody2D::moveRotation(float worldDegrees) { _rotationTarget = worldDegrees; }

bool Rigidbody2D::isAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (_body) _body->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::syncWithTransform() {
    const std::uint64_t stamp = transform().hierarchyChangeStamp();
    if (stamp <= _syncedStamp) return;
    _syncedStamp = stamp;
    Pose pose = poseOf(transform());
    // A changed stamp with an unchanged pose ends here, so a sleeping body is not woken for
    // nothing.
    if (samePose(pose, *_body)) return;
    _body->SetTransform(pose.position, pose.angle);
    if (_bodyType != RigidbodyType2D::Static) _body->SetAwake(true);
    _world->noteProxiesMoved();
}

// Turns a requested target into the velocity that covers the distance in one step: 0.1 units with
// dt 0.02 gives 5 units per second. The solver then sweeps the body there.
void Rigidbody2D::beginStep(float dt) {
    if (!_moveTarget && !_rotationTarget) return;
    const Vec2 move = _moveTarget ? *_moveTarget - position() : Vec2{};
    const float turn = _rotationTarget ? *_rotationTarget * kDegToRad - _body->GetAngle() : 0;
    // Box2D caps the distance and turn of one step; a longer move is a jump.
    if (move.length() > 0.9f * b2_maxTranslation || std::abs(turn) > 0.9f * b2_maxRotation) {
        _body->SetTransform(physics::toB2(position() + move), _body->GetAngle() + turn);
        // Clearing the targets here also keeps endStep from restoring velocities that were not
        // saved for this move.
        _moveTarget.reset();
        _rotationTarget.reset();
        _body->SetAwake(true);
        return;
    }
    // Saved because the velocities set below serve this one step; endStep puts these back.
    _velocityBeforeMove = velocity();
    _angularVelocityBeforeMove = _body->GetAngularVelocity();
    if (_moveTarget) _body->SetLinearVelocity(physics::toB2(move / dt));
    if (_rotationTarget) _body->SetAngularVelocity(turn / dt);
    _body->SetAwake(true);
}

void Rigidbody2D::endStep() {
    if (_moveTarget || _rotationTarget) {
        _body->SetLinearVelocity(physics::toB2(_velocityBeforeMove));
        _body->SetAngularVelocity(_angularVelocityBeforeMove);
        _moveTarget.reset();
        _rotationTarget.reset();
    }
    if (_limitRotation && !_freezeRotation) {
        const float degrees = _body->GetAngle() / kDegToRad;
        // With limits -30 to 30, a body at 50 degrees is turned back to 30 and its spin stopped.
        const float clamped = std::clamp(degrees, _minRotation, _maxRotation);
        if (clamped != degrees) {
            _body->SetTransform(_body->GetPosition(), clamped * kDegToRad);
            _body->SetAngularVelocity(0);
        }
    }
    // A sleeping body has not moved, so its transform is left alone.
    if (!_body->IsAwake()) return;
    const Vec2 p = position();
    const float degrees = rotation();
    Transform& t = transform();
    const Vec3 current = t.position();
    // Writes only what differs, and keeps the object's own z, which the 2D simulation does not
    // know.
    if (current.x != p.x || current.y != p.y) t.setPosition({p.x, p.y, current.z});
    if (t.rotation() != degrees) t.setRotation(degrees);
    // The transform now shows the body: neither it nor the shapes on it need a sync for this.
    _syncedStamp = t.hierarchyChangeStamp();
    // The maximum keeps a collider's stamp from going backwards.
    for (Collider2D* c : _colliders) c->_syncedStamp = std::max(c->_syncedStamp, c->geometryStamp());
}

} // namespace engine
