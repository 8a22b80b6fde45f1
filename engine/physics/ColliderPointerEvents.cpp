/*
 * Turns the mouse position and button 0 into OnMouse calls on the collider under the pointer. Each
 * update finds that collider, reports exit before enter, then over, then press or drag, and last
 * release. _hovered and _pressed carry over between updates; they are Refs because a listener may
 * destroy the collider during a call.
 */
#include "engine/physics/ColliderPointerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"

#include <exception>
#include <string>

namespace engine {
namespace {

// Calls the enabled listeners on the collider's object. An exception is logged and the remaining
// listeners still get their call.
void notify(const Ref<Collider2D>& collider, void (ColliderPointerListener::*what)(), const char* name) {
    if (!collider) return;
    for (ColliderPointerListener* listener : collider->gameObject().getComponents<ColliderPointerListener>()) {
        auto* component = dynamic_cast<Component*>(listener);
        if (!component || !component->isActiveAndEnabled()) continue;
        try {
            (listener->*what)();
        } catch (...) {
            Log::exception(std::string(name) + " of '" + component->gameObject().path() + "' (" + component->typeName() + ")",
                           std::current_exception());
        }
        if (!collider) return;  // the listener destroyed it
    }
}

} // namespace

void ColliderPointerEvents::update(PhysicsWorld& world) {
    InputSystem* input = InputSystem::current();
    RenderSystem* render = RenderSystem::current();
    if (!input || !render) return;
    const InputState& state = input->state();
    const Vec2 point = render->mainView().screenToWorld(state.mousePosition());
    Collider2D* hit = world.overlapPoint(point);
    // A collider that was disabled reads as not under the pointer any more.
    if (Collider2D* hovered = _hovered.get(); hovered && !hovered->isActiveAndEnabled()) _hovered = nullptr;

    if (_hovered != hit) {
        // Both Refs are settled before any listener runs, so the exit call still has the old
        // collider after _hovered has moved on.
        Ref<Collider2D> left = _hovered;
        _hovered = hit;
        notify(left, &ColliderPointerListener::OnMouseExit, "OnMouseExit");
        notify(_hovered, &ColliderPointerListener::OnMouseEnter, "OnMouseEnter");
    }
    notify(_hovered, &ColliderPointerListener::OnMouseOver, "OnMouseOver");
    // The frame of the press sends OnMouseDown without a drag. Later frames drag the pressed
    // collider even when the pointer has left it.
    if (state.mouseButtonDown(0) && _hovered) {
        _pressed = _hovered;
        notify(_pressed, &ColliderPointerListener::OnMouseDown, "OnMouseDown");
    } else if (state.mouseButton(0) && _pressed) {
        notify(_pressed, &ColliderPointerListener::OnMouseDrag, "OnMouseDrag");
    }
    if (state.mouseButtonUp(0) && _pressed) {
        // The copy keeps the target after _pressed is emptied. Pressing on A and releasing over B
        // sends A OnMouseUp but not OnMouseUpAsButton.
        Ref<Collider2D> released = _pressed;
        _pressed = nullptr;
        notify(released, &ColliderPointerListener::OnMouseUp, "OnMouseUp");
        if (released == _hovered) notify(released, &ColliderPointerListener::OnMouseUpAsButton, "OnMouseUpAsButton");
    }
}

// Forgets both colliders without sending exit or release calls.
void ColliderPointerEvents::clear() {
    _hovered = nullptr;
    _pressed = nullptr;
}

} // namespace engine
