#pragma once
// What components read of the pointer, touches and keys in the current frame (the current
// Runtime's input system). Screen positions are pixels, origin at the bottom-left corner.

#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    static bool mouseButton(int button) { return state().mouseButton(button); }
    static bool mouseButtonDown(int button) { return state().mouseButtonDown(button); }
    static bool mouseButtonUp(int button) { return state().mouseButtonUp(button); }
    static Vec3 mousePosition() { return state().mousePosition(); }

    static int touchCount() { return state().touchCount(); }
    static const Touch& touch(int index) { return state().touch(index); }

    static bool key(KeyCode key) { return state().key(key); }
    static bool keyDown(KeyCode key) { return state().keyDown(key); }
    static bool keyUp(KeyCode key) { return state().keyUp(key); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static const std::string& inputString() { return state().inputString(); }

    // The current Runtime's state (its input system is added on first use).
    static InputState& state();
};

} // namespace engine
