/*
 * Connects an InputState to the current Runtime and lets scripts act as pointer and keyboard.
 * Script calls only queue events, which take effect when frameStart next advances the state. World
 * points pass through the main view, so script clicks arrive as screen pixels like those of a real
 * mouse.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"

#include <memory>

namespace engine {

InputSystem* InputSystem::current() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->system<InputSystem>() : nullptr;
}

InputSystem& InputSystem::ensureInstalled() {
    if (InputSystem* existing = current()) return *existing;
    auto system = std::make_shared<InputSystem>();
    Runtime::current().addSystem(system);
    return *system;
}

void InputSystem::pointer(PointerAction action, Vec2 worldPoint) {
    const Vec2 screen = RenderSystem::ensureInstalled().mainView().worldToScreen(worldPoint);
    // The move is queued before the button, so a simulated touch begins or ends at the new point.
    _state.queuePointer(screen);
    if (action == PointerAction::Press) _state.queueMouseButton(0, true);
    if (action == PointerAction::Release) _state.queueMouseButton(0, false);
}

// Disabled and destroyed components are passed over, and a drawable without bounds lets the search
// go on. Bounds at (2, 4) sized 6 by 2 give (5, 5).
Vec2 InputSystem::clickPointOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isDestroyed() || !component->isActiveAndEnabled()) continue;
        if (auto* drawable = dynamic_cast<const Drawable*>(component.get()))
            if (auto bounds = drawable->worldBounds())
                return {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
    }
    return object.transform().position().xy();
}

bool InputSystem::key(std::string_view keyName) {
    auto code = parseKeyCode(keyName);
    if (!code) return false;
    _state.queueKey(*code, true);
    _state.queueKey(*code, false, 1);
    return true;
}

void InputSystem::text(std::string_view utf8) { _state.queueText(utf8); }

void installRenderAndInput() {
    RenderSystem::ensureInstalled();
    InputSystem::ensureInstalled();
}

} // namespace engine
