#pragma once
// Implemented by components that want to hear about contacts of the colliders on their object
// (or on the objects their rigidbody carries). Called after the physics step, once per step:
// enter when two colliders start touching, stay while they touch, exit when they part or one
// of them is disabled. Triggers report the other collider; solid contacts report a Collision2D.

namespace engine {

class Collider2D;
struct Collision2D;

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

} // namespace engine
