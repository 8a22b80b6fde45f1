#pragma once
// The scene's one pointer processor: each frame it reads the pointer, finds the topmost
// interactive object under it by its own render-order rule and sends mouse events (down, up,
// click, and where switched on pressed, enter, over, exit) to that object's mouse-event
// components. Made on demand on an object named "MOUSE_EVENT_PROCCESSOR"; it ends with its scene.

#include "OzaUtils/Events/IMouseEventSystem.h"
#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Events/PointerTargetCache.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/physics/RaycastHit2D.h"

#include <functional>
#include <vector>
#include <optional>
#include <string_view>

namespace OzaUtils::Events {

class MouseEventProccessor : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "MOUSE_EVENT_PROCCESSOR";
    using MouseEventFilterDelegate = std::function<bool(engine::Component& target)>;

    // The current processor, made when there is none.
    static MouseEventProccessor* Instance();
    // The current processor without making one.
    static MouseEventProccessor* current() { return _instance.get(); }
    static MouseEventProccessor* createInstance();

    // Pressed and hover events are sent only while this is on.
    bool captureMouseMouveEvents = false;
    // On a device with a mouse the pointer is evaluated in every frame (so hover works);
    // without one only in frames in which the device reports a touch.
    bool deviceHasMouse = defaultDeviceHasMouse();

    bool captureEvents() const { return _captureEvents; }
    // While off nothing is evaluated and every mouse-event component ignores what it gets.
    void setCaptureEvents(bool capture);
    const MouseEventFilterDelegate& MouseEventFilter() const { return _mouseEventFilter; }
    void setMouseEventFilter(MouseEventFilterDelegate filter);

    // Evaluates the pointer once: button 0 from the touch when given, else from the mouse.
    void CheckPosition(engine::Vec3 position, const engine::Touch* touch = nullptr);
    // Sends the event to every mouse-event component of the target the filter lets through.
    void dispatchOnObject(engine::GameObject& target, MouseEventType type);
    // The topmost hit under a screen ray, or an empty hit.
    engine::RaycastHit2D getHit(engine::Vec3 origin, engine::Vec3 direction);
    // -1, 0 or 1; the greater hit is nearer the top.
    int compareRenderOrder(const engine::RaycastHit2D& hit1, const engine::RaycastHit2D& hit2) const;
    // The first run of digits in a sorting layer's name; none is misuse (std::invalid_argument
    // "Wrong sortingLayerName format: " + name).
    static int getIntFromEnd(std::string_view sortingLayerName);
    // The hit has a collider on an object that is active in the hierarchy.
    static bool checkHit(const engine::RaycastHit2D& hit);

    IMouseEventSystem* lastHit() const;

    void Update() override;
    void OnDestroy() override;

private:
    static bool defaultDeviceHasMouse();
    // The topmost hit under a screen position.
    engine::RaycastHit2D query(engine::Vec3 screenPosition);
    void hover(engine::Vec3 screenPosition);
    // As dispatchOnObject, to the object of a hit's collider.
    void dispatchOnHit(engine::Collider2D& collider, MouseEventType type);
    void dispatchTo(const std::vector<PointerTargetCache::Receiver>& receivers, MouseEventType type);
    void forgetLastHit(bool sendExit);

    bool _captureEvents = true;
    MouseEventFilterDelegate _mouseEventFilter;
    engine::Ref<engine::Component> _lastHit;
    IMouseEventSystem* _lastHitEvents = nullptr;  // _lastHit's interface, while it lives
    // Ranking the hits and finding their receivers reads this every frame.
    mutable PointerTargetCache _targets;

    static inline engine::Ref<MouseEventProccessor> _instance;
};

} // namespace OzaUtils::Events
