/*
 * Flips a flag on a click, or on Return or Space while selected, and shows it through the mark and
 * the knob before listeners are told.
 */
#include "engine/ui/Toggle.h"

#include "engine/input/Input.h"

#include <cmath>

namespace engine {

void Toggle::setIsOn(bool on) {
    if (_isOn == on) return;
    setIsOnWithoutNotify(on);
    onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    _isOn = on;
    show();
}

void Toggle::pointerClick(const PointerEvent&) {
    if (isInteractive()) setIsOn(!_isOn);
}

void Toggle::updateSelected() {
    if (isInteractive() && (Input::keyDown(KeyCode::Return) || Input::keyDown(KeyCode::Space))) setIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    show();
}

void Toggle::show() {
    if (Graphic* mark = graphic.get()) mark->setEnabled(_isOn);
    if (RectTransform* k = knob.get()) {
        const float end = _isOn ? 1.0f : 0.0f;
        // Moving the pivot with the anchors keeps the knob inside the end it sits at. Taking the
        // absolute margin first makes repeated calls harmless: 4 stays 4 when off and becomes -4
        // when on.
        k->anchorMin.x = k->anchorMax.x = k->pivot.x = end;
        // The margin from the end it sits at.
        k->anchoredPosition.x = std::abs(k->anchoredPosition.x) * (_isOn ? -1.0f : 1.0f);
    }
}

} // namespace engine
