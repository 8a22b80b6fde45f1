#pragma once
// Base of the interactive widgets: an interactable flag and four looks, normal, hovered,
// pressed and disabled, given as tints of the target graphic. Clicking an interactable
// selectable selects it (EventSystem::selected); the selected one reads the keyboard.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // this object's graphic when not set
    Color normalColor = Color::white();
    Color highlightedColor{0.93f, 0.93f, 0.93f, 1};
    Color pressedColor{0.80f, 0.80f, 0.80f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.55f};

    // Interactable, active and enabled.
    bool isInteractive() const override;
    State state() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }

    void pointerEnter() override { _hovered = true; }
    void pointerExit() override { _hovered = false; }
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override { _pressed = false; }

    // Sent by the event system.
    virtual void selected() {}
    virtual void deselected() {}
    virtual void updateSelected() {}

    void Awake() override;
    void LateUpdate() override { applyLook(); }
    void OnDisable() override;

    template <class T>
    static void describeFields(TypeInfoBuilder<T>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("highlightedColor", &Selectable::highlightedColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

protected:
    void applyLook();

private:
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace engine
