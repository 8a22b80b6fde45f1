#pragma once
// A UI component that takes the pointer when one of the graphics on its object or below it is
// hit. The event system sends each handler the events of one press: down, then either up and
// click (released over it) or, once the pointer moved far enough, a drag to the nearest handler
// that drags (a slider drags at once, a scroll view after a short distance and the press
// below it is cancelled without a click).

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the previous event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether the pointer over it counts as over interactive UI (a disabled button does not).
    virtual bool isInteractive() const = 0;
    virtual void pointerEnter() {}
    virtual void pointerExit() {}
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}

    // Dragging handlers; `dragsAtOnce` ones begin with the first movement.
    virtual bool handlesDrag() const { return false; }
    virtual bool dragsAtOnce() const { return false; }
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
};

} // namespace engine
