/*
 * Keeps the pressed and hovered flags that pointer events set, derives one state from them and
 * tints the target graphic to match on waking and in each late update.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::isInteractive() const { return interactable && isActiveAndEnabled(); }

Selectable::State Selectable::state() const {
    // The order is the priority: disabled hides a held press, and a press hides hovering.
    if (!isInteractive()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::pointerDown(const PointerEvent&) {
    if (isInteractive()) _pressed = true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    applyLook();
}

void Selectable::OnDisable() {
    // Cleared here so that a press or hover cut short does not show when the widget is enabled
    // again.
    _pressed = _hovered = false;
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this) events->setSelected(nullptr);
}

void Selectable::applyLook() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    switch (state()) {
    case State::Normal: graphic->setStateTint(normalColor); break;
    case State::Highlighted: graphic->setStateTint(highlightedColor); break;
    case State::Pressed: graphic->setStateTint(pressedColor); break;
    case State::Disabled: graphic->setStateTint(disabledColor); break;
    }
}

} // namespace engine
