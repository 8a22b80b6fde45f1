#pragma once
// Copies of templates and of live objects. The copy's references inside the copied tree point
// to the copies; references to other objects are kept. Copies keep the original's names.
// Failures (a bad template) are logged and give null.

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class SceneTemplate;
class Transform;

// The first root of the template, placed at a world position and rotation.
GameObject* instantiate(const SceneTemplate& source, Vec3 position, float rotation = 0, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vec3 position, float rotation = 0, Transform* parent = nullptr);
// Keeps the original's local position, rotation and scale under the new parent.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
