#pragma once
// An on/off selectable (check box, switch): a click flips it. Its graphic (a check mark, or the
// coloured track of a switch) is shown only while it is on; an optional knob sits at the left
// end of the toggle when off and at the right end when on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    Ref<Graphic> graphic;    // shown while on
    Ref<RectTransform> knob; // anchored at the left end when off, the right end when on

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void pointerClick(const PointerEvent&) override;
    void updateSelected() override;
    void Awake() override;

    static void describe(TypeInfoBuilder<Toggle>& t) {
        describeFields(t);
        t.field("isOn", &Toggle::_isOn).field("graphic", &Toggle::graphic).field("knob", &Toggle::knob);
    }

private:
    void show();
    bool _isOn = false;
};

} // namespace engine
