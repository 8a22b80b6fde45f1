/*
 * Hands static input queries to the current Runtime's input system.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputState& Input::state() { return InputSystem::ensureInstalled().state(); }

} // namespace engine
