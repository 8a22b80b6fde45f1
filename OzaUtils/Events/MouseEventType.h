#pragma once
// The mouse events an object can get; the numbers are part of the interface.

namespace OzaUtils::Events {

enum class MouseEventType { CLICK = 0, DOUBLE_CLICK = 1, OVER = 2, ENTER = 3, DOWN = 4, PRESSED = 5, UP = 6, EXIT = 7 };

} // namespace OzaUtils::Events
