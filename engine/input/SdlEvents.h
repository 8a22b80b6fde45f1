#pragma once
// Turns the window's SDL events into input events and window actions (close, fullscreen
// switch with F11). Called by the app once before each frame.

namespace engine {

class InputState;
class Window;

// Drains SDL's queue; false once the user has asked to close the window.
bool pumpSdlEvents(Window& window, InputState& input);

} // namespace engine
