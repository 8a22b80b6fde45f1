#pragma once
// The input state of a Runtime: advanced at the start of every frame, fed by the app's SDL
// events and by the script driver (world points reach the screen through the main camera).

#include "engine/core/System.h"
#include "engine/input/InputState.h"
#include "engine/testing/ScriptDevices.h"

namespace engine {

class InputSystem : public System, public ScriptInput {
public:
    // The current Runtime's input system, added when there is none.
    static InputSystem& ensureInstalled();
    static InputSystem* current();

    InputState& state() { return _state; }

    void frameStart() override { _state.advanceFrame(); }

    void pointer(PointerAction action, Vec2 worldPoint) override;
    // The centre of the world bounds of the object's first drawable, else its position.
    Vec2 clickPointOf(const GameObject& object) override;
    // A tap: down in the next frame, up in the one after.
    bool key(std::string_view keyName) override;
    void text(std::string_view utf8) override;

private:
    InputState _state;
};

// Adds the render system (offscreen unless one is there) and the input system to the current Runtime.
void installRenderAndInput();

} // namespace engine
