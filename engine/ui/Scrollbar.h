#pragma once
// A handle that covers `size` of its track (0..1) at `value` (0..1, bottom to top by default);
// dragging it or pressing the track changes the value. Scroll views drive and follow it.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TrackDirection.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    Event<float> onValueChanged;

    TrackDirection direction = TrackDirection::BottomToTop;
    Ref<RectTransform> handleRect;

    float value() const { return _value; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float size() const { return _size; }
    void setSize(float size);

    bool handlesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;

    void Awake() override;

    static void describe(TypeInfoBuilder<Scrollbar>& t) {
        describeFields(t);
        t.field("direction", &Scrollbar::direction)
            .field("handleRect", &Scrollbar::handleRect)
            .field("value", &Scrollbar::_value)
            .field("size", &Scrollbar::_size);
    }

private:
    Rect track() const;
    void setFromPointer(Vec2 position);
    void showValue();

    float _value = 0, _size = 0.2f;
    float _grabOffset = 0;  // fraction of the track between the pointer and the handle's start
};

} // namespace engine
