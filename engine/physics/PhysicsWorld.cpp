/*
 * Owns the Box2D world and keeps it in step with the scene's transforms. Queries and fixed steps
 * call syncTransforms() before they touch Box2D; after a step the moving rigidbodies get
 * endStep(), and contact notifications go out last. Colliders and rigidbodies are held by plain
 * pointer and store their own list index, so they have to be removed before they die. When a scene
 * unloads, the survivors are rebuilt in a new Box2D world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
using namespace physics;

namespace {

// An "endless" ray stops here (world units; the picture is about 19 units wide): far enough
// for any scene, near enough that Box2D's hit fraction keeps sub-pixel precision.
constexpr float kLongestRay = 10000;
constexpr int kVelocityIterations = 8;
// Box2D buffers moved proxies until its next step, so this bounds how many can pile up between
// steps.
constexpr int kMaxPendingProxyMoves = 64;
constexpr int kPositionIterations = 3;

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider2D*>& found) : _point(point), _found(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // The broad phase matches enlarged bounding boxes, so the exact shape still has to be
        // tested. Returning true continues the search.
        if (!fixture->TestPoint(_point)) return true;
        Collider2D* owner = colliderOf(fixture);
        // A collider made of several fixtures is listed once.
        if (std::find(_found.begin(), _found.end(), owner) == _found.end()) _found.push_back(owner);
        return true;
    }

private:
    b2Vec2 _point;
    std::vector<Collider2D*>& _found;
};

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(float length, std::vector<RaycastHit2D>& hits) : _length(length), _hits(hits) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        RaycastHit2D hit{colliderOf(fixture), toVec2(point), toVec2(normal), fraction * _length};
        // Box2D reports fixtures in no particular order, so each collider keeps its nearest hit.
        // The fraction is relative to the cast length: 0.25 of a reach of 20 is a distance of 5.
        auto same = std::find_if(_hits.begin(), _hits.end(), [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
        if (same == _hits.end()) _hits.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
        return 1;  // every hit, not only the nearest
    }

private:
    float _length;
    std::vector<RaycastHit2D>& _hits;
};

void collectAtPoint(const b2World& world, Vec2 point, std::vector<Collider2D*>& found) {
    PointQuery query(toB2(point), found);
    b2AABB box;
    box.lowerBound = box.upperBound = toB2(point);
    world.QueryAABB(&query, box);
}

} // namespace

// The tracker must exist before createWorld(), which hands its raw pointer to Box2D.
PhysicsWorld::PhysicsWorld() : _contacts(std::make_unique<ContactTracker>()) { createWorld(); }

PhysicsWorld::~PhysicsWorld() {
    // Normally every collider and body has left; whatever has not must not keep handles into
    // the Box2D world that goes now.
    for (Collider2D* c : _colliders) {
        c->_fixtures.clear();
        c->_body = nullptr;
        c->_world = nullptr;
    }
    for (Rigidbody2D* rb : _rigidbodies) {
        rb->_body = nullptr;
        rb->_world = nullptr;
    }
}

// Creates the world on first use and registers it with the current runtime, so later calls find
// the same one.
PhysicsWorld& PhysicsWorld::current() {
    Runtime& runtime = Runtime::current();
    if (auto* world = runtime.system<PhysicsWorld>()) return *world;
    auto world = std::make_shared<PhysicsWorld>();
    runtime.addSystem(world);
    return *world;
}

void PhysicsWorld::createWorld() {
    _world = std::make_unique<b2World>(toB2(_gravity));
    _world->SetContactListener(_contacts.get());
    // Forces are cleared after each fixed step by hand, so that a zero-length step (which only
    // refreshes the broad phase) does not drop forces added for the next real one.
    _world->SetAutoClearForces(false);
    _stepCount = 0;
    // Makes the next syncTransforms() do its work even if no transform has changed since the last
    // one.
    _syncRequested = true;
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    _gravity = gravity;
    _world->SetGravity(toB2(gravity));
    // Sleeping bodies are not simulated and would hang where they are under the new gravity.
    for (Rigidbody2D* rb : _rigidbodies)
        if (rb->moves()) rb->wakeUp();
}

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) { return _world->CreateBody(&def); }

void PhysicsWorld::destroyBody(b2Body* body) { _world->DestroyBody(body); }

void PhysicsWorld::addCollider(Collider2D& collider) {
    collider._worldIndex = _colliders.size();
    _colliders.push_back(&collider);
    // Runs parallel to the collider list, so unmoved colliders can be skipped by their transform
    // alone. Null marks one that depends on other transforms too and is synchronised on each pass.
    _colliderFrames.push_back(collider.followsOtherTransforms() ? nullptr : &collider.transform());
}

// The last entry fills the gap and takes over the index, which makes removal constant time but
// changes the order. Both lists must be changed alike. Removing the last entry itself works the
// same way.
void PhysicsWorld::removeCollider(Collider2D& collider) {
    const size_t index = collider._worldIndex;
    Collider2D* last = _colliders.back();
    _colliders[index] = last;
    _colliderFrames[index] = _colliderFrames.back();
    last->_worldIndex = index;
    _colliders.pop_back();
    _colliderFrames.pop_back();
}

void PhysicsWorld::addRigidbody(Rigidbody2D& body) {
    body._worldIndex = _rigidbodies.size();
    _rigidbodies.push_back(&body);
}

void PhysicsWorld::removeRigidbody(Rigidbody2D& body) {
    Rigidbody2D* last = _rigidbodies.back();
    _rigidbodies[body._worldIndex] = last;
    last->_worldIndex = body._worldIndex;
    _rigidbodies.pop_back();
}

bool PhysicsWorld::hasMovingBodies() const {
    return std::any_of(_rigidbodies.begin(), _rigidbodies.end(), [](const Rigidbody2D* rb) { return rb->moves(); });
}

void PhysicsWorld::syncTransforms() {
    const std::uint64_t latest = Transform::latestChangeStamp();
    if (!_syncRequested && latest == _syncedStamp) return;
    // Every collider was in step with its transform at the last synchronisation (or was made
    // since, in step): only a transform stamped later can have moved it.
    const std::uint64_t previous = _syncedStamp;
    _syncRequested = false;
    // Stored before the work starts, so a transform changed during the loops gets a later stamp
    // and is picked up next time.
    _syncedStamp = latest;
    for (size_t i = 0; i < _rigidbodies.size(); ++i) _rigidbodies[i]->syncWithTransform();
    for (size_t i = 0; i < _colliders.size(); ++i) {
        const Transform* frame = _colliderFrames[i];
        if (frame && frame->hierarchyChangeStamp() <= previous) continue;
        _colliders[i]->syncWithTransform();
    }
    // A world that is never stepped would keep them queued for ever.
    if (_pendingProxyMoves > 0 && !hasMovingBodies()) drainBroadPhase();
}

// With 60 moves pending, 5 more make 65, which reaches the limit and drains the queue to 0.
void PhysicsWorld::noteProxiesMoved(int count) {
    _pendingProxyMoves += count;
    if (_pendingProxyMoves >= kMaxPendingProxyMoves) drainBroadPhase();
}

void PhysicsWorld::drainBroadPhase() {
    // A step of zero length updates the broad phase and contacts but moves nothing. Contacts that
    // begin or end here are reported to the tracker and wait for the next dispatch.
    _world->Step(0, 0, 0);
    _pendingProxyMoves = 0;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 worldPoint) {
    syncTransforms();
    std::vector<Collider2D*> found;
    collectAtPoint(*_world, worldPoint, found);
    if (found.size() > 1) {
        std::vector<std::pair<float, Collider2D*>> byDepth;
        byDepth.reserve(found.size());
        // Depths are read once up front, so the sort does not ask the transforms again for each
        // comparison. The lowest z comes first, and equal depths keep the order they were found
        // in.
        for (Collider2D* c : found) byDepth.emplace_back(c->transform().position().z, c);
        std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < found.size(); ++i) found[i] = byDepth[i].second;
    }
    return found;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 worldPoint) {
    auto found = overlapPointAll(worldPoint);
    return found.empty() ? nullptr : found.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    const float length = direction.length();
    // Written as negated comparisons so that NaN is refused along with zero directions and
    // negative distances. An infinite distance passes and is cut to the longest ray below.
    if (!(length > 0) || !std::isfinite(length) || !(distance >= 0)) return {};
    syncTransforms();
    const Vec2 unit = direction / length;
    const float reach = std::min(distance, kLongestRay);

    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> startInside;
    collectAtPoint(*_world, origin, startInside);
    // Box2D's ray cast misses a circle or polygon that contains the origin, so these are added by
    // a point query. They get distance 0 and a normal facing back along the ray; being nearest,
    // they are not replaced by later hits.
    for (Collider2D* c : startInside) hits.push_back({c, origin, unit * -1.0f, 0});
    if (reach > 0) {
        RayQuery query(reach, hits);
        _world->RayCast(&query, toB2(origin), toB2(origin + unit * reach));
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance) {
    auto hits = raycastAll(origin, direction, distance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void PhysicsWorld::frameStart() { _pointerEvents.update(*this); }

void PhysicsWorld::fixedStep() {
    if (hasMovingBodies()) {
        syncTransforms();
        const float dt = static_cast<float>(Time::fixedDeltaTime());
        // One list serves both loops, so the bodies that began the step are the ones that end it.
        std::vector<Rigidbody2D*> moving;
        for (Rigidbody2D* rb : _rigidbodies)
            if (rb->moves()) moving.push_back(rb);
        for (Rigidbody2D* rb : moving) rb->beginStep(dt);
        _world->Step(dt, kVelocityIterations, kPositionIterations);
        _world->ClearForces();
        ++_stepCount;
        _pendingProxyMoves = 0;
        for (Rigidbody2D* rb : moving) rb->endStep();
    }
    // Runs even without a step, since pairs still touching get their stay and a drained broad
    // phase may have left reports.
    _contacts->dispatch();
}

void PhysicsWorld::sceneUnloaded() {
    // What is left belongs to objects kept across scenes: it moves to a fresh world.
    _contacts->clear();
    _pointerEvents.clear();
    std::vector<Collider2D*> colliders = _colliders;
    std::vector<Rigidbody2D*> bodies = _rigidbodies;
    struct Motion {
        Vec2 velocity;
        float angularVelocity;
    };
    std::vector<Motion> motions;
    // Colliders come off before their bodies are destroyed, and go back on only after the new
    // bodies exist.
    for (Collider2D* c : colliders) c->detachFromBody();
    for (Rigidbody2D* rb : bodies) {
        // Velocities live in the Box2D body, so they are read before it is destroyed and set again
        // on its replacement.
        motions.push_back({rb->velocity(), rb->angularVelocity()});
        rb->destroyBody();
    }
    // Taking shapes down makes Box2D report ended contacts; these belong to the old world and are
    // dropped as well.
    _contacts->clear();
    createWorld();
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->createBody();
        bodies[i]->setVelocity(motions[i].velocity);
        bodies[i]->setAngularVelocity(motions[i].angularVelocity);
    }
    for (Collider2D* c : colliders) c->attachToBody();
}

} // namespace engine
