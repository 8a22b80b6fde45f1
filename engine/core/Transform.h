#pragma once
// Position, rotation about the depth axis (degrees) and scale of a GameObject, relative to
// its parent. The depth coordinate adds up along the chain and plays no part in rotation.

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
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
    void setLocalPosition(Vec3 p) {
        _localPosition = p;
        touch();
    }
    float localRotation() const { return _localRotation; }
    void setLocalRotation(float degrees) {
        _localRotation = degrees;
        touch();
    }
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 s) {
        _localScale = s;
        touch();
    }

    // Every change of a transform's values or parent takes the next number of one counter
    // shared by all transforms, so a cache that remembers the stamps it has seen can tell
    // cheaply whether a world pose may have changed since (physics keeps its bodies in step so).
    static std::uint64_t latestChangeStamp() { return s_latestChangeStamp; }
    // The newest stamp of this transform and its ancestors: what the world pose depends on.
    std::uint64_t hierarchyChangeStamp() const {
        std::uint64_t stamp = _changeStamp;
        for (const Transform* t = _parent; t; t = t->_parent) stamp = std::max(stamp, t->_changeStamp);
        return stamp;
    }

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
    void touch() { _changeStamp = ++s_latestChangeStamp; }

    static inline std::uint64_t s_latestChangeStamp = 0;

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _changeStamp = 0;
};

} // namespace engine
