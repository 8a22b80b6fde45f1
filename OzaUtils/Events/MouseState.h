#pragma once
// One reading of the pointer: buttons released, pressed and held in this frame, and where.

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace OzaUtils::Events {

struct MouseState {
    bool Button0Up = false, Button1Up = false, Button2Up = false;
    bool Button0Down = false, Button1Down = false, Button2Down = false;
    bool Button0Pressed = false, Button1Pressed = false, Button2Pressed = false;
    engine::Vec3 Position;  // screen pixels
    bool IsTouch = false;

    // The engine's mouse buttons 0-2 and pointer position.
    static MouseState CreateFromInput();
    // Button 0 from the touch's phase.
    static MouseState CreateFromTouch(const engine::Touch& touch);
};

} // namespace OzaUtils::Events
