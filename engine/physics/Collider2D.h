#pragma once
// Base of the 2D colliders. An active, enabled collider puts its shapes into the scene's
// physics world: on the nearest rigidbody among its object and its parents, or, without one,
// on a static body of its own that follows the object's transform (position, rotation and
// scale). A collider marked "used by composite" under a composite collider gives its outline
// to the composite instead.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/scene/TypeInfo.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class CompositeCollider2D;
class PhysicsWorld;
class Rigidbody2D;
class Transform;

class Collider2D : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void setTrigger(bool trigger);
    // Moves the shape within the object's local space.
    Vec2 offset() const { return _offset; }
    void setOffset(Vec2 offset);
    bool usedByComposite() const { return _usedByComposite; }
    void setUsedByComposite(bool used);
    // Mass per square unit, used when the rigidbody takes its mass from its colliders.
    float density() const { return _density; }
    void setDensity(float density);
    float friction() const { return _friction; }
    void setFriction(float friction);
    float bounciness() const { return _bounciness; }
    void setBounciness(float bounciness);

    // The rigidbody carrying the shapes; null for a static collider or one inside a composite.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    // The composite carrying this collider's outline, or null.
    CompositeCollider2D* composite() const { return _composite; }
    // Has shapes in the physics world (active, enabled, not merged into a composite).
    bool hasShapes() const { return !_fixtures.empty(); }
    bool overlapPoint(Vec2 worldPoint);
    // World-space box around the shapes; all zero when there are none.
    Rect bounds();

    // The outline in the object's local space, before the object's scale.
    virtual void localGeometry(ColliderGeometry& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    static void describeCommon(TypeInfoBuilder<T>& t) {
        t.field("isTrigger", &Collider2D::_isTrigger)
            .field("offset", &Collider2D::_offset)
            .field("usedByComposite", &Collider2D::_usedByComposite)
            .field("density", &Collider2D::_density)
            .field("friction", &Collider2D::_friction)
            .field("bounciness", &Collider2D::_bounciness);
    }
    // Whether a composite may take this collider's outline.
    virtual bool canBeMerged() const { return true; }
    // To be called after anything localGeometry depends on has changed.
    void geometryChanged();

    // Outlines with the transform whose local space they are in.
    struct GeometrySource {
        const Transform* frame;
        ColliderGeometry geometry;
    };
    virtual void collectGeometry(std::vector<GeometrySource>& out) const;
    // The newest transform stamp the shapes depend on.
    virtual std::uint64_t geometryStamp() const;
    // Shapes that depend on transforms other than this collider's own and its parents' (which
    // the world then checks at every synchronisation rather than by the collider's transform).
    virtual bool followsOtherTransforms() const { return false; }
    // Shapes of a collider that follows other transforms must be rebuilt at the next synchronisation.
    void markGeometryDirty();

private:
    friend class CompositeCollider2D;
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void join();
    void leave();
    void attachToBody();
    void detachFromBody();
    bool attachedToBody() const { return _body != nullptr; }
    Rigidbody2D* nearestRigidbody() const;
    CompositeCollider2D* nearestComposite() const;
    // Pose of the body frame the shapes are expressed in.
    const Transform& bodyFrame() const;
    ColliderGeometry geometryInBodyFrame() const;
    void rebuildShapes();
    void destroyShapes();
    // Called by the world when transforms may have moved.
    void syncWithTransform();

    bool _isTrigger = false;
    Vec2 _offset;
    bool _usedByComposite = false;
    float _density = 1;
    float _friction = 0.4f;
    float _bounciness = 0;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;          // the body the shapes are on
    bool _ownsBody = false;           // a static body of this collider's own
    Rigidbody2D* _rigidbody = nullptr;
    CompositeCollider2D* _composite = nullptr;
    std::vector<b2Fixture*> _fixtures;
    ColliderGeometry _builtGeometry;  // in the body frame, as the shapes were made
    std::uint64_t _syncedStamp = 0;
    bool _geometryDirty = false;
    size_t _worldIndex = 0;
};

} // namespace engine
