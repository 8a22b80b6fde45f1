/*
 * Maps pointer positions and arrow keys to a value in the slider's range and shows it through the
 * anchors of the fill and the handle. Every change passes through clampValue, then showValue;
 * setValue adds the event when the stored value differs. A press records the grab offset that
 * later drags subtract.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float previous = _value;
    setValueWithoutNotify(v);
    if (_value != previous) onValueChanged.raise(_value);
}

void Slider::setValueWithoutNotify(float v) {
    _value = clampValue(v);
    showValue();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A falling range works too: from 10 to 0, the value 7.5
    // gives 0.25.
    return maxValue == minValue ? 0 : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// With limits 10 and 20, 0.25 gives 12.5; whole numbers round that to 13, so the handle snaps to
// 0.3.
void Slider::setNormalizedValue(float fraction) { setValue(minValue + (maxValue - minValue) * fraction); }

Rect Slider::track() const {
    for (const Ref<RectTransform>& part : {handleRect, fillRect})
        if (RectTransform* r = part.get(); r && r->transform().parent())
            if (auto* area = r->transform().parent()->gameObject().getComponent<RectTransform>()) return area->rect();
    return RectTransform::of(gameObject()).rect();
}

void Slider::setFromPointer(Vec2 position) { setNormalizedValue(fractionAlong(track(), position - _grabOffset, direction)); }

void Slider::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    if (!isInteractive()) return;
    // The offset of an earlier grab must not shift a press on the bare track.
    _grabOffset = {};
    if (RectTransform* handle = handleRect.get(); handle && handle->rect().contains(e.position)) {
        // Screen pixels from the handle's centre, kept only along the track. The press itself
        // leaves the value alone; drags subtract the offset.
        _grabOffset = e.position - handle->center();
        if (isVertical(direction))
            _grabOffset.x = 0;
        else
            _grabOffset.y = 0;
        return;
    }
    setFromPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
    if (isInteractive()) setFromPointer(e.position);
}

void Slider::updateSelected() {
    if (!isInteractive()) return;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10;
    const bool vertical = isVertical(direction);
    const KeyCode up = vertical ? KeyCode::UpArrow : KeyCode::RightArrow;
    const KeyCode down = vertical ? KeyCode::DownArrow : KeyCode::LeftArrow;
    // On a reversed track the value falls towards the right or the top, so the sign flips to keep
    // the handle moving the way the arrow points.
    const float sign = isReversed(direction) ? -1.0f : 1.0f;
    if (Input::keyDown(up)) setValue(_value + step * sign);
    if (Input::keyDown(down)) setValue(_value - step * sign);
}

void Slider::Awake() {
    Selectable::Awake();
    // Brings a value set through the described field into range, without an event.
    setValueWithoutNotify(_value);
}

void Slider::showValue() {
    const float f = normalizedValue();
    const bool vertical = isVertical(direction), reversed = isReversed(direction);
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed ? 1 - f : 0);
        set(fill->anchorMax, reversed ? 1 : f);
    }
    // Both anchors meet at one point, so the handle's length along the track comes from its
    // sizeDelta alone.
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1 - f : f;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

} // namespace engine
