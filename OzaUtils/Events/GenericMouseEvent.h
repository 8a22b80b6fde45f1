#pragma once
// A mouse-event component: receives the events the pointer processor sends to its object,
// turns a second click within DOUBLE_CLICK_DELAY into a double click when asked to, and
// raises MouseEvent with its typed target (the object itself or one of its components).
// The object needs a 2D collider for the processor to find it.

#include "OzaUtils/Events/IMouseEventSystem.h"
#include "OzaUtils/Events/MouseEventProccessor.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/TypeInfo.h"

#include <type_traits>

namespace OzaUtils::Events {

template <class T>
class GenericMouseEvent : public engine::Component, public IMouseEventSystem {
public:
    static constexpr double DOUBLE_CLICK_DELAY = 0.5;

    engine::Event<T&, MouseEventType> MouseEvent;
    bool hasDoubleClick = false;

    bool entered() const override { return _entered; }
    void setEntered(bool entered) override { _entered = entered; }
    bool canProces() const override { return _canProces; }
    void setCanProces(bool canProces) { _canProces = canProces; }

    void dispatchMouse(MouseEventType type) override {
        const MouseEventProccessor* processor = MouseEventProccessor::current();
        if ((processor && !processor->captureEvents()) || !enabled()) return;
        if (type == MouseEventType::CLICK && hasDoubleClick) {
            const double now = engine::Time::time();
            if (clickedOnce && now - lastClick <= DOUBLE_CLICK_DELAY) {
                type = MouseEventType::DOUBLE_CLICK;
            } else {
                clickedOnce = true;
                lastClick = now;
            }
        }
        T* target = actualTarget.get();
        if (target && MouseEvent.hasSubscribers() && !gameObject().isDestroyed()) MouseEvent.raise(*target, type);
    }

    void RemoveAllListeners() { MouseEvent.clear(); }

    engine::Collider2D* spriteCollider() const { return _spriteCollider.get(); }
    T* target() const { return actualTarget.get(); }

    void Awake() override {
        MouseEventProccessor::Instance();
        _spriteCollider = gameObject().getComponent<engine::Collider2D>();
        if (!_spriteCollider) engine::Log::warning("2D Collider not found(" + gameObject().name() + ")!");
        if constexpr (std::is_same_v<T, engine::GameObject>) actualTarget = &gameObject();
        else actualTarget = gameObject().getComponent<T>();
    }
    void OnDestroy() override { _canProces = false; }

    template <class Derived>
    static void describeFields(engine::TypeInfoBuilder<Derived>& t) {
        t.field("hasDoubleClick", &GenericMouseEvent::hasDoubleClick);
    }

protected:
    engine::Ref<T> actualTarget;
    double lastClick = 0;
    bool clickedOnce = false;

private:
    bool _entered = false;
    bool _canProces = true;
    engine::Ref<engine::Collider2D> _spriteCollider;
};

} // namespace OzaUtils::Events
