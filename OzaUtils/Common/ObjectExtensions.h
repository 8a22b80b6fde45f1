#pragma once
// Small operations on scene objects, transforms and sprite renderers used across the framework.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace OzaUtils::Common {

template <class T>
T* GetOrAddComponent(engine::GameObject& target) {
    if (T* existing = target.getComponent<T>()) return existing;
    return target.addComponent<T>();
}

// Every sprite renderer on the renderer's object and below it, inactive ones included.
void SetColorWithChildren(engine::SpriteRenderer& sRenderer, engine::Color c);

// Turns the object about the depth axis so that its x axis points at the target.
void LookAt2D(engine::Transform& transform, const engine::Transform& target);
void LookAt2D(engine::Transform& transform, engine::Vec3 target);
// The angle LookAt2D would set, in degrees in [0, 360).
float GetLookRotaion2D(const engine::Transform& transform, const engine::Transform& target);
float GetLookRotaion2D(const engine::Transform& transform, engine::Vec3 target);
void set2DRotation(engine::Transform& transform, float rotation);
float get2DRotation(const engine::Transform& transform);
void setLocal2DRotation(engine::Transform& transform, float rotation);
// One coordinate of the world position.
void setX(engine::Transform& transform, float value);
void setY(engine::Transform& transform, float value);
std::vector<engine::GameObject*> GetChildrenAsObjects(const engine::Transform& transform);

} // namespace OzaUtils::Common
