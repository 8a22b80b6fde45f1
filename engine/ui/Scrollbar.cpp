/*
 * Maps presses and drags on the track to a value from 0 to 1, and shows value and size through the
 * handle's anchors. Pointer input runs through setFromPointer to setValue, which raises the event
 * on a change. Drags reuse the grab offset taken by the press before them.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void Scrollbar::setValue(float v) {
    const float previous = _value;
    setValueWithoutNotify(v);
    if (_value != previous) onValueChanged.raise(_value);
}

// Scroll views report their position through here, so it does not come back to them as an event.
void Scrollbar::setValueWithoutNotify(float v) {
    _value = std::clamp(v, 0.0f, 1.0f);
    showValue();
}

void Scrollbar::setSize(float s) {
    _size = std::clamp(s, 0.0f, 1.0f);
    showValue();
}

// The handle's anchors are fractions of its parent, so the pointer is measured against that same
// rect.
Rect Scrollbar::track() const {
    if (RectTransform* handle = handleRect.get(); handle && handle->transform().parent())
        if (auto* area = handle->transform().parent()->gameObject().getComponent<RectTransform>()) return area->rect();
    return RectTransform::of(gameObject()).rect();
}

void Scrollbar::setFromPointer(Vec2 position) {
    // The handle's start moves only within the uncovered part: with size 0.2, a track press at 0.5
    // gives start 0.4 and value 0.4 / 0.8 = 0.5. A handle filling the track cannot move, and would
    // divide by zero.
    const float free = 1 - _size;
    if (free <= 0) return;
    const float start = fractionAlong(track(), position, direction) - _grabOffset;
    setValue(start / free);
}

void Scrollbar::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    if (!isInteractive()) return;
    const float at = fractionAlong(track(), e.position, direction);
    const float start = _value * (1 - _size);
    // On the handle: keep the grab point; on the track: centre the handle on the pointer.
    _grabOffset = at >= start && at <= start + _size ? at - start : _size / 2;
    setFromPointer(e.position);
}

void Scrollbar::drag(const PointerEvent& e) {
    if (isInteractive()) setFromPointer(e.position);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    showValue();
}

void Scrollbar::showValue() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const float start = _value * (1 - _size), end = start + _size;
    const bool reversed = isReversed(direction);
    // Reversed tracks mirror the span: 0.2 to 0.4 becomes 0.6 to 0.8.
    const float lo = reversed ? 1 - end : start, hi = reversed ? 1 - start : end;
    if (isVertical(direction)) {
        handle->anchorMin.y = lo;
        handle->anchorMax.y = hi;
    } else {
        handle->anchorMin.x = lo;
        handle->anchorMax.x = hi;
    }
}

} // namespace engine
