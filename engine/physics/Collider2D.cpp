/*
 * Turns a collider's outline into Box2D fixtures and keeps them in step with the object's
 * transform. Enabling runs join, which hands the outline to a composite or attaches to a body;
 * disabling runs leave, which undoes whichever was done. On a body, outlines go from
 * collectGeometry through geometryInBodyFrame, which bakes in the scale, to rebuildShapes, which
 * splits polygons into convex pieces. Property setters rebuild at once, while transform changes
 * wait for syncWithTransform. With both _composite and _body null, setters just store the value
 * for the next join.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
using namespace physics;

namespace {

// Geometry closer than this (world units, a hundredth of a picture pixel) counts as unchanged.
constexpr float kGeometryTolerance = 1e-4f;

// Shoelace sum, positive for counter-clockwise points and negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2, so its area is 1.
float polygonArea(const std::vector<Vec2>& pts) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Box2D stops the program on a polygon it cannot use; such slivers are left out instead.
bool usableByBox2D(const std::vector<Vec2>& piece) {
    // The upper limit also keeps the piece within the fixed points array in rebuildShapes.
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if ((piece[i] - piece[j]).length() < b2_linearSlop) return false;
    // The area is signed, so a clockwise piece is refused along with a nearly flat one.
    return polygonArea(piece) > 1e-6f;
}

} // namespace

void Collider2D::OnEnable() { join(); }

void Collider2D::OnDisable() { leave(); }

void Collider2D::setTrigger(bool trigger) {
    _isTrigger = trigger;
    if (attachedToBody()) rebuildShapes();
}

void Collider2D::setOffset(Vec2 offset) {
    _offset = offset;
    geometryChanged();
}

// Leaves before the flag changes and joins after, because join reads the flag to choose between a
// composite and a body. While inactive, just the flag is stored.
void Collider2D::setUsedByComposite(bool used) {
    if (used == _usedByComposite) return;
    const bool inWorld = isActiveAndEnabled();
    if (inWorld) leave();
    _usedByComposite = used;
    if (inWorld) join();
}

void Collider2D::setDensity(float density) {
    _density = density;
    if (attachedToBody()) rebuildShapes();
}

void Collider2D::setFriction(float friction) {
    _friction = friction;
    if (attachedToBody()) rebuildShapes();
}

void Collider2D::setBounciness(float bounciness) {
    _bounciness = bounciness;
    if (attachedToBody()) rebuildShapes();
}

// A merged collider has no fixtures of its own, so the composite is told to rebuild; otherwise
// this collider rebuilds immediately.
void Collider2D::geometryChanged() {
    if (_composite) _composite->markGeometryDirty();
    else if (attachedToBody()) rebuildShapes();
}

// Defers the rebuild to the next synchronisation, so several changes in between cost one rebuild.
void Collider2D::markGeometryDirty() {
    _geometryDirty = true;
    if (_world) _world->requestSync();
}

bool Collider2D::overlapPoint(Vec2 worldPoint) {
    if (!_world) return false;
    // Pending transform changes are applied first, since this may move the body or replace the
    // fixtures tested below.
    _world->syncTransforms();
    return std::any_of(_fixtures.begin(), _fixtures.end(), [&](b2Fixture* f) { return f->TestPoint(toB2(worldPoint)); });
}

Rect Collider2D::bounds() {
    if (!_world || _fixtures.empty()) return {};
    _world->syncTransforms();
    const b2Transform& xf = _body->GetTransform();
    // Starts inverted, so the first fixture's box replaces both corners.
    b2Vec2 lower{b2_maxFloat, b2_maxFloat}, upper{-b2_maxFloat, -b2_maxFloat};
    for (b2Fixture* f : _fixtures) {
        b2AABB box;
        if (f->GetType() == b2Shape::e_polygon) {
            // Without the polygon skin Box2D adds around every polygon.
            auto* polygon = static_cast<b2PolygonShape*>(f->GetShape());
            box.lowerBound = box.upperBound = b2Mul(xf, polygon->m_vertices[0]);
            for (int i = 1; i < polygon->m_count; ++i) {
                b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
                box.lowerBound = b2Min(box.lowerBound, v);
                box.upperBound = b2Max(box.upperBound, v);
            }
        } else {
            f->GetShape()->ComputeAABB(&box, xf, 0);
        }
        lower = b2Min(lower, box.lowerBound);
        upper = b2Max(upper, box.upperBound);
    }
    return {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

// Falls back to a body when no attached composite is found, so a collider marked for merging still
// gets shapes.
void Collider2D::join() {
    _world = &PhysicsWorld::current();
    if (_usedByComposite && canBeMerged())
        if (CompositeCollider2D* composite = nearestComposite()) {
            composite->addSource(*this);
            return;
        }
    attachToBody();
}

void Collider2D::leave() {
    if (_composite) _composite->removeSource(*this);
    else if (attachedToBody()) detachFromBody();
}

// A rigidbody without a Box2D body yet is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::nearestRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody2D* body = t->gameObject().getComponent<Rigidbody2D>();
        if (body && body->_body) return body;
    }
    return nullptr;
}

CompositeCollider2D* Collider2D::nearestComposite() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CompositeCollider2D* composite : t->gameObject().getComponents<CompositeCollider2D>())
            if (composite != this && composite->attachedToBody()) return composite;
    return nullptr;
}

const Transform& Collider2D::bodyFrame() const { return _rigidbody ? _rigidbody->transform() : transform(); }

// The rigidbody must be settled before rebuildShapes, because bodyFrame depends on it. The stamp
// is taken here so that the next synchronisation does not redo this work.
void Collider2D::attachToBody() {
    _rigidbody = nearestRigidbody();
    if (_rigidbody) {
        _body = _rigidbody->_body;
        _rigidbody->_colliders.push_back(this);
    } else {
        Pose pose = poseOf(transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.position;
        def.angle = pose.angle;
        _body = _world->createBody(def);
        _ownsBody = true;
    }
    _world->addCollider(*this);
    _syncedStamp = geometryStamp();
    rebuildShapes();
}

// Contacts are dealt with while the fixtures still exist, and the fixtures go before their body. A
// shared rigidbody stays, and takes its mass again without this collider.
void Collider2D::detachFromBody() {
    _world->contacts().colliderLeaving(*this);
    destroyShapes();
    if (_ownsBody) {
        _world->destroyBody(_body);
    } else if (_rigidbody) {
        std::erase(_rigidbody->_colliders, this);
        _rigidbody->applyMass();
    }
    _body = nullptr;
    _ownsBody = false;
    _rigidbody = nullptr;
    _world->removeCollider(*this);
}

// The base adds a single source in its own frame; an override can add several, each with a
// different transform.
void Collider2D::collectGeometry(std::vector<GeometrySource>& out) const {
    GeometrySource& source = out.emplace_back(GeometrySource{&transform(), {}});
    localGeometry(source.geometry);
}

std::uint64_t Collider2D::geometryStamp() const { return transform().hierarchyChangeStamp(); }

// Maps each point to world space, then undoes the body's position and rotation but not its scale,
// as a Box2D body has none. With the body at (10, 0) turned 90 degrees, world point (10, 2) gives
// d = (0, 2) and becomes (2, 0).
ColliderGeometry Collider2D::geometryInBodyFrame() const {
    std::vector<GeometrySource> sources;
    collectGeometry(sources);
    const Transform& frame = bodyFrame();
    const Vec2 origin = frame.position().xy();
    const float angle = -frame.rotation() * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    ColliderGeometry out;
    for (const GeometrySource& source : sources) {
        auto toBody = [&](Vec2 local) {
            Vec2 d = source.frame->localToWorld(Vec3(local)).xy() - origin;
            return Vec2{c * d.x - s * d.y, s * d.x + c * d.y};
        };
        for (const auto& polygon : source.geometry.polygons) {
            auto& mapped = out.polygons.emplace_back();
            mapped.reserve(polygon.size());
            for (Vec2 p : polygon) mapped.push_back(toBody(p));
        }
        Vec3 scale = source.frame->lossyScale();
        // Absolute values keep a mirrored object's radius positive: scale (-3, 2) multiplies it by
        // 3.
        float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
        for (const auto& circle : source.geometry.circles)
            out.circles.push_back({toBody(circle.center), circle.radius * radiusScale});
    }
    return out;
}

// Replaces all fixtures and remembers the geometry they came from, which syncWithTransform later
// compares against. One polygon may yield several fixtures, or none if its pieces are unusable.
void Collider2D::rebuildShapes() {
    destroyShapes();
    _builtGeometry = geometryInBodyFrame();
    _geometryDirty = false;

    b2FixtureDef def;
    // Negative values become 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    def.density = std::max(0.0f, _density);
    def.friction = std::max(0.0f, _friction);
    def.restitution = std::max(0.0f, _bounciness);
    def.isSensor = _isTrigger;
    // colliderOf reads this back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const auto& polygon : _builtGeometry.polygons) {
        for (const auto& piece : decomposeConvex(polygon, b2_maxPolygonVertices)) {
            if (!usableByBox2D(piece)) continue;
            b2Vec2 points[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.size(); ++i) points[i] = toB2(piece[i]);
            b2PolygonShape shape;
            shape.Set(points, static_cast<int32>(piece.size()));
            // CreateFixture clones the shape, so a local one is enough.
            def.shape = &shape;
            _fixtures.push_back(_body->CreateFixture(&def));
        }
    }
    for (const auto& circle : _builtGeometry.circles) {
        // The negated comparison also catches a NaN radius, which would pass a plain "less than"
        // test.
        if (!(circle.radius >= b2_linearSlop) || !std::isfinite(circle.radius)) continue;
        b2CircleShape shape;
        shape.m_p = toB2(circle.center);
        shape.m_radius = circle.radius;
        def.shape = &shape;
        _fixtures.push_back(_body->CreateFixture(&def));
    }
    // Comes after the fixtures are in place, since their areas and densities can decide the mass.
    if (_rigidbody) _rigidbody->applyMass();
    _world->noteProxiesMoved(static_cast<int>(_fixtures.size()));
}

void Collider2D::destroyShapes() {
    // Needs _body still set, so detachFromBody calls this before clearing it.
    for (b2Fixture* f : _fixtures) _body->DestroyFixture(f);
    _fixtures.clear();
}

// A newer stamp alone does not force a rebuild. If a rigidbody moves from (0, 0) to (5, 0) and
// carries a child collider from (1, 0) to (6, 0), the body-frame position stays (1, 0) and the
// fixtures are kept. A change of scale or of the child's local position does alter it.
void Collider2D::syncWithTransform() {
    const std::uint64_t stamp = geometryStamp();
    if (stamp <= _syncedStamp && !_geometryDirty) return;
    _syncedStamp = stamp;
    // Only a body of this collider's own is moved here; a rigidbody's body is left alone.
    if (_ownsBody) {
        Pose pose = poseOf(transform());
        if (!samePose(pose, *_body)) {
            _body->SetTransform(pose.position, pose.angle);
            _world->noteProxiesMoved();
        }
    }
    if (_geometryDirty || !geometryInBodyFrame().nearlyEquals(_builtGeometry, kGeometryTolerance)) rebuildShapes();
}

} // namespace engine
