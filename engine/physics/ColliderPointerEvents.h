#pragma once
// Turns the pointer into enter, over, exit, down, drag and up notifications on the colliders'
// components, once per frame before Update. It runs only where the Runtime has an input and a
// render system (the screen point reaches the world through the main camera view).

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

class ColliderPointerEvents {
public:
    void update(PhysicsWorld& world);
    void clear();

private:
    Ref<Collider2D> _hovered;
    Ref<Collider2D> _pressed;
};

} // namespace engine
