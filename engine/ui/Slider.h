#pragma once
// A value between minValue and maxValue (whole numbers only, if asked) chosen by pressing or
// dragging along the track: the handle's parent rect (or the fill's, or its own). The fill
// rect stretches from the start of its parent to the value, the handle sits at the value.
// Grabbing the handle keeps the point where it was grabbed, so the value does not jump.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TrackDirection.h"

namespace engine {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    TrackDirection direction = TrackDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return _value; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    bool handlesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    // Arrow keys step by one (whole numbers) or a tenth of the range.
    void updateSelected() override;

    void Awake() override;

    static void describe(TypeInfoBuilder<Slider>& t) {
        describeFields(t);
        t.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("direction", &Slider::direction)
            .field("fillRect", &Slider::fillRect)
            .field("handleRect", &Slider::handleRect)
            .field("value", &Slider::_value);
    }

private:
    float clampValue(float v) const;
    Rect track() const;
    void setFromPointer(Vec2 position);
    void showValue();

    float _value = 0;
    Vec2 _grabOffset;
};

} // namespace engine
