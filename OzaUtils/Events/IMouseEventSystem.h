#pragma once
// What the pointer processor needs of a mouse-event component.

#include "OzaUtils/Events/MouseEventType.h"

namespace OzaUtils::Events {

class IMouseEventSystem {
public:
    virtual ~IMouseEventSystem() = default;
    // The pointer is over the object (kept by the processor).
    virtual bool entered() const = 0;
    virtual void setEntered(bool entered) = 0;
    // False once the component is destroyed.
    virtual bool canProces() const = 0;
    virtual void dispatchMouse(MouseEventType type) = 0;
};

} // namespace OzaUtils::Events
