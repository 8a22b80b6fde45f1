/*
 * Converts points, rotations and scales between a transform's own space and world space by walking
 * the parent chain, and edits that chain. Only local values are stored, so world values are worked
 * out on each call and moving a parent needs no update of its children. Parent and child links are
 * kept in step in both directions by setParent and detachFromParent. Setters stamp only the
 * transform they change; descendants notice because hierarchyChangeStamp looks through their
 * ancestors.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales, then rotates, then shifts, taking a point into the parent's space. With scale 2,
// rotation 90 and position (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
// Depth is only added.
Vec3 applyLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.localScale();
    float rad = t.localRotation() * kDegToRad;
    float c = std::cos(rad), sn = std::sin(rad);
    float x = p.x * s.x, y = p.y * s.y;
    Vec3 l = t.localPosition();
    return {l.x + c * x - sn * y, l.y + sn * x + c * y, l.z + p.z};
}

// Undoes applyLocal in reverse order: shift, rotation by the negated angle, scale. An axis with
// zero scale has no inverse and gives 0 instead of a division by zero.
Vec3 invertLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.localScale();
    Vec3 l = t.localPosition();
    float rad = -t.localRotation() * kDegToRad;
    float c = std::cos(rad), sn = std::sin(rad);
    float x = p.x - l.x, y = p.y - l.y;
    float rx = c * x - sn * y, ry = sn * x + c * y;
    return {s.x != 0 ? rx / s.x : 0, s.y != 0 ? ry / s.y : 0, p.z - l.z};
}

} // namespace

Vec3 Transform::localToWorld(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->_parent) p = applyLocal(*t, p);
    return p;
}

Vec3 Transform::worldToLocal(Vec3 world) const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->_parent) chain.push_back(t);
    Vec3 p = world;
    // The outermost ancestor has to be undone first, so the chain gathered from here upwards is
    // walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = invertLocal(**it, p);
    return p;
}

void Transform::setPosition(Vec3 world) {
    _localPosition = _parent ? _parent->worldToLocal(world) : world;
    touch();
}

float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->_parent) r += t->_localRotation;
    return r;
}

void Transform::setRotation(float degrees) {
    // Under a parent turned by 30 degrees, a world rotation of 90 is stored as 60. Angles are not
    // wrapped to one turn.
    _localRotation = degrees - (_parent ? _parent->rotation() : 0.0f);
    touch();
}

Vec3 Transform::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->_parent)
        s = {s.x * t->_localScale.x, s.y * t->_localScale.y, s.z * t->_localScale.z};
    return s;
}

void Transform::detachFromParent() {
    if (!_parent) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
    touch();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would keep the loops over _parent from ever ending. isChildOf starts at the parent
    // and so is false for the transform itself, which needs its own test.
    if (parent && (parent == this || parent->isChildOf(*this)))
        throw std::invalid_argument("Transform::setParent: a transform cannot become its own descendant");
    // The world values and the active state must be read while the old parent is still linked.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = _owner.activeInHierarchy();
    detachFromParent();
    _parent = parent;
    touch();
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    _owner.onHierarchyActivationMayHaveChanged(wasActive);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // Removed before clamping, so the index counts the other siblings: in A, B, C, moving A to 2
    // gives B, C, A.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Takes the first live child with a matching name at each level and never goes back to try a
// namesake. An empty path gives this transform, a missing name null.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (!c->_owner.isDestroyed() && c->_owner.name() == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

} // namespace engine
