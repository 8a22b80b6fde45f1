/*
 * Builds a snapshot of the pointer, either from the engine's mouse input or from a single touch
 * that plays the part of button 0. What a source does not set keeps its default, so a touch leaves
 * buttons 1 and 2 false.
 */
#include "OzaUtils/Events/MouseState.h"

#include "engine/input/Input.h"

namespace OzaUtils::Events {

MouseState MouseState::CreateFromInput() {
    using engine::Input;
    MouseState state;
    state.Button0Up = Input::mouseButtonUp(0);
    state.Button1Up = Input::mouseButtonUp(1);
    state.Button2Up = Input::mouseButtonUp(2);
    state.Button0Down = Input::mouseButtonDown(0);
    state.Button1Down = Input::mouseButtonDown(1);
    state.Button2Down = Input::mouseButtonDown(2);
    state.Button0Pressed = Input::mouseButton(0);
    state.Button1Pressed = Input::mouseButton(1);
    state.Button2Pressed = Input::mouseButton(2);
    state.Position = Input::mousePosition();
    return state;
}

MouseState MouseState::CreateFromTouch(const engine::Touch& touch) {
    using engine::TouchPhase;
    MouseState state;
    state.Button0Down = touch.phase == TouchPhase::Began;
    state.Button0Up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Began counts as held as well as down, matching a touch that starts in this frame; an ended
    // touch sets only Button0Up.
    state.Button0Pressed =
        touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    state.Position = {touch.position.x, touch.position.y, 0};
    state.IsTouch = true;
    return state;
}

} // namespace OzaUtils::Events
