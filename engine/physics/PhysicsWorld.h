#pragma once
// The scene's 2D physics world (Box2D): one per Runtime, emptied when a scene is unloaded
// (colliders and bodies of objects kept across scenes move to the fresh world).
// It steps after each fixed update, and only when some body can move: a world of static
// colliders is never stepped, and queries need no step, since static bodies are brought to
// their transforms (cheaply: only those whose transform changed) before each query.

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/ColliderPointerEvents.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2World;
struct b2BodyDef;

namespace engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current Runtime's world, added to it on first use.
    static PhysicsWorld& current();

    Vec2 gravity() const { return _gravity; }
    void setGravity(Vec2 gravity);

    // Every collider containing the point, by ascending world depth (z).
    std::vector<Collider2D*> overlapPointAll(Vec2 worldPoint);
    Collider2D* overlapPoint(Vec2 worldPoint);
    // Every collider the ray meets within distance, nearest first; colliders the ray starts in
    // come first, at distance 0. A zero direction finds nothing.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity());
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                        float distance = std::numeric_limits<float>::infinity());

    // Brings bodies to the transforms that moved; queries and steps call it themselves.
    void syncTransforms();
    // Simulation steps taken since the world was last emptied.
    long stepCount() const { return _stepCount; }

    // Pointer notifications on colliders (see ColliderPointerEvents).
    void frameStart() override;
    void fixedStep() override;
    void sceneUnloaded() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    b2Body* createBody(const b2BodyDef& def);
    void destroyBody(b2Body* body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addRigidbody(Rigidbody2D& body);
    void removeRigidbody(Rigidbody2D& body);
    // Something changed that the next synchronisation must look at even if no transform moved.
    void requestSync() { _syncRequested = true; }
    // Box2D queues moved and new proxies until a step, and every removal searches that queue,
    // so it is kept short: drained by a zero-length step (no solving, no time passes).
    void noteProxiesMoved(int count = 1);
    void drainBroadPhase();
    ContactTracker& contacts() { return *_contacts; }
    void createWorld();
    bool hasMovingBodies() const;

    Vec2 _gravity{0, -9.81f};
    std::unique_ptr<ContactTracker> _contacts;
    std::unique_ptr<b2World> _world;
    std::vector<Collider2D*> _colliders;
    // Per collider, the transform whose stamp tells whether it may have moved; null when it
    // follows other transforms too. Kept beside the colliders so the sweep over static
    // colliders that did not move reads one transform each and nothing else.
    std::vector<const Transform*> _colliderFrames;
    std::vector<Rigidbody2D*> _rigidbodies;
    std::uint64_t _syncedStamp = 0;
    bool _syncRequested = false;
    int _pendingProxyMoves = 0;
    long _stepCount = 0;
    ColliderPointerEvents _pointerEvents;
};

} // namespace engine
