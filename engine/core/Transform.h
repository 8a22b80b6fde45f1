#pragma once
// Position, rotation about the depth axis (degrees) and scale of a GameObject, relative to
// its parent. The depth coordinate adds up along the chain and plays no part in rotation.

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    Vec3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vec3 p) { _localPosition = p; }
    float localRotation() const { return _localRotation; }
    void setLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 s) { _localScale = s; }

    Vec3 position() const { return localToWorld(Vec3{}); }
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    Transform* parent() const { return _parent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Path of names below this transform, "A/B/C".
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Runtime;
    void detachFromParent();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
};

} // namespace engine
