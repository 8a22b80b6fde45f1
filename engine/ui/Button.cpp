/*
 * Raises onClick for a pointer click, or for Return or Space going down while selected, if
 * isInteractive() holds.
 */
#include "engine/ui/Button.h"

#include "engine/input/Input.h"

namespace engine {

void Button::pointerClick(const PointerEvent&) {
    if (isInteractive()) onClick.raise();
}

void Button::updateSelected() {
    if (isInteractive() && (Input::keyDown(KeyCode::Return) || Input::keyDown(KeyCode::Space))) onClick.raise();
}

} // namespace engine
