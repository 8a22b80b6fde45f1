/*
 * Holds source colliders that have given up their own shapes and presents their polygons as its
 * own. Enabling takes in eligible children and disabling lets them stand alone again. A source's
 * back pointer and its entry in the list must change together.
 */
#include "engine/physics/CompositeCollider2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void CompositeCollider2D::OnEnable() {
    Collider2D::OnEnable();
    if (!attachedToBody()) return;
    // Colliders below that entered the world before this composite did hand their outlines over.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>()) {
        if (c == this || !c->usedByComposite() || !c->canBeMerged() || !c->isActiveAndEnabled()) continue;
        if (c->_composite == this || c->nearestComposite() != this) continue;
        c->leave();
        addSource(*c);
    }
}

void CompositeCollider2D::OnDisable() {
    // The list is emptied and the back pointers are cleared before the base class runs, so neither
    // side refers to the other while this composite leaves and its children rejoin.
    std::vector<Collider2D*> released;
    released.swap(_sources);
    for (Collider2D* c : released) c->_composite = nullptr;
    Collider2D::OnDisable();
    // Only the composite went (disabled or destroyed): its colliders stand on their own again.
    if (!gameObject().activeInHierarchy()) return;
    for (Collider2D* c : released)
        if (c->isActiveAndEnabled()) c->join();
}

void CompositeCollider2D::addSource(Collider2D& source) {
    source._composite = this;
    _sources.push_back(&source);
    markGeometryDirty();
}

void CompositeCollider2D::removeSource(Collider2D& source) {
    source._composite = nullptr;
    std::erase(_sources, &source);
    markGeometryDirty();
}

// Points go from the source's frame through world space into this one. With a source at x 3 scaled
// by 2, and this object at x 1 without scale or rotation, local x 1 becomes world 5 and then local
// 4.
void CompositeCollider2D::localGeometry(ColliderGeometry& out) const {
    std::vector<GeometrySource> sources;
    collectGeometry(sources);
    for (const GeometrySource& source : sources) {
        for (const auto& polygon : source.geometry.polygons) {
            auto& mapped = out.polygons.emplace_back();
            for (Vec2 p : polygon) mapped.push_back(transform().worldToLocal(source.frame->localToWorld(Vec3(p))).xy());
        }
    }
}

void CompositeCollider2D::collectGeometry(std::vector<GeometrySource>& out) const {
    for (const Collider2D* source : _sources) {
        GeometrySource& piece = out.emplace_back(GeometrySource{&source->transform(), {}});
        source->localGeometry(piece.geometry);
    }
}

// The newest stamp wins, so moving a single source counts as a change: an own stamp of 10 with
// sources at 7 and 12 gives 12.
std::uint64_t CompositeCollider2D::geometryStamp() const {
    std::uint64_t stamp = transform().hierarchyChangeStamp();
    for (const Collider2D* source : _sources) stamp = std::max(stamp, source->transform().hierarchyChangeStamp());
    return stamp;
}

} // namespace engine
