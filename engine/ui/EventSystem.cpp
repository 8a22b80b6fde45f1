/*
 * Turns the frame's mouse state into calls on PointerHandler components. frameStart() lays out the
 * canvases, runs processPointer(), then updates the selected element. A press spans several
 * frames, so its pressed, drag candidate and dragging components are kept as Refs and looked up
 * again before use, since a handler may destroy or disable them. Canvases register themselves
 * through add() and remove(), and each keeps a back pointer that must agree with the list here.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {

// Yields null for a component that is gone, disabled or no handler, so callers skip the event
// instead of sending it.
PointerHandler* asHandler(const Ref<Component>& c) {
    Component* component = c.get();
    return component && component->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

} // namespace

EventSystem* EventSystem::current() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->system<EventSystem>() : nullptr;
}

EventSystem& EventSystem::ensureInstalled() {
    if (EventSystem* existing = current()) return *existing;
    // Input first: the pointer is read before the UI looks at it.
    InputSystem::ensureInstalled();
    auto system = std::make_shared<EventSystem>();
    Runtime::current().addSystem(system);
    return *system;
}

EventSystem::~EventSystem() {
    // Clears the back pointers so canvases that outlive the system do not call remove() on it.
    for (Canvas* c : _canvases) c->_events = nullptr;
}

bool EventSystem::isPointerOverInteractiveUI() {
    const EventSystem* events = current();
    // The release frame still counts, so world code that acts on button-up does not also react to
    // a press that began on the UI.
    return events && (events->_overInteractive || events->_pressHeld || events->_pressEndedThisFrame);
}

GameObject* EventSystem::currentSelectedGameObject() const {
    Selectable* s = _selected.get();
    return s ? &s->gameObject() : nullptr;
}

void EventSystem::setSelected(Selectable* selectable) {
    Selectable* previous = _selected.get();
    if (previous == selectable) return;
    // Stored before the callbacks run, so a handler that asks for the selection already sees the
    // new one.
    _selected = selectable;
    if (previous) previous->deselected();
    if (selectable) selectable->selected();
}

void EventSystem::add(Canvas& canvas) {
    if (canvas._events == this) return;
    // A canvas belongs to one event system at a time; leaving the old one first keeps it out of
    // two lists. Adding it again to the same system does nothing.
    if (canvas._events) canvas._events->remove(canvas);
    canvas._events = this;
    _canvases.push_back(&canvas);
}

void EventSystem::remove(Canvas& canvas) {
    if (canvas._events != this) return;
    canvas._events = nullptr;
    std::erase(_canvases, &canvas);
}

Graphic* EventSystem::raycast(Vec2 screen) const {
    // Sorting a copy leaves the registration order untouched in this const method.
    std::vector<Canvas*> order = _canvases;
    // Topmost first: the reverse of the drawing order.
    std::sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortKey().packed() > b->sortKey().packed(); });
    for (Canvas* canvas : order) {
        Graphic* hit = nullptr;
        canvas->forEachGraphic([&](Graphic& g, Rect clip) {
            if (g.raycastTarget && clip.contains(screen) && g.rectTransform().rect().contains(screen))
                hit = &g;  // later graphics are drawn above earlier ones
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Climbs from the hit object and stops after the first object holding a Canvas, so a nested canvas
// does not pass events to the one around it. With dragging set, only handlers that accept drags
// qualify: for a button inside a scroll view, the press can go to the button and the drag to the
// view.
Component* EventSystem::handlerOf(const Graphic& hit, bool dragging) {
    for (const Transform* t = &hit.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (!dragging || h->handlesDrag())) return c.get();
        }
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Runs before the raycast so that hits are tested against this frame's rects. Without a render
// system there is no view, and the previous rects stay.
void EventSystem::layoutCanvases() {
    RenderSystem* render = RenderSystem::current();
    if (!render) return;
    const CameraView view = render->mainView();
    for (Canvas* canvas : _canvases) canvas->layout(view);
}

PointerEvent EventSystem::event(Vec2 position) {
    PointerEvent e{position, _pressPosition, position - _lastPosition};
    // Each event consumes the movement: from (100, 50) to (104, 50) the first carries a delta of
    // (4, 0), and a second at the same position carries (0, 0).
    _lastPosition = position;
    return e;
}

void EventSystem::processPointer() {
    const InputState& input = Input::state();
    const Vec2 position = input.mousePosition();
    Graphic* hit = raycast(position);
    Component* over = hit ? handlerOf(*hit, false) : nullptr;
    auto* overHandler = over ? dynamic_cast<PointerHandler*>(over) : nullptr;
    _overInteractive = overHandler && overHandler->isInteractive();
    _pressEndedThisFrame = false;
    if (hit) {
        float scale = 1;
        if (Canvas* canvas = hit->rectTransform().canvas()) scale = canvas->scaleFactor();
        // The threshold is in reference pixels, so at scale 1.5 it becomes 18 screen pixels. With
        // nothing hit, the last value is kept, which lets a press continue off the UI.
        _dragThresholdPixels = kDragThreshold * scale;
    }

    // The old handler leaves before the new one is entered, and nothing is sent while the pointer
    // stays on the same component.
    if (_hovered.get() != over) {
        if (PointerHandler* old = asHandler(_hovered)) old->pointerExit();
        _hovered = over;
        if (overHandler) overHandler->pointerEnter();
    }

    if (input.mouseButtonDown(0)) {
        _pressed = over;
        _dragCandidate = hit ? handlerOf(*hit, true) : nullptr;
        _dragging = nullptr;
        _pressCancelled = false;
        auto* dragHandler = dynamic_cast<PointerHandler*>(_dragCandidate.get());
        // Fixed at press time, so the UI keeps hold of the pointer even if it slides off the
        // element.
        _pressHeld = (overHandler && overHandler->isInteractive()) || (dragHandler && dragHandler->isInteractive());
        // Resetting both positions gives pointerDown a zero delta.
        _pressPosition = _lastPosition = position;
        auto* selectable = dynamic_cast<Selectable*>(over);
        // Pressing empty space or anything that is not an interactive Selectable clears the
        // selection.
        setSelected(selectable && selectable->isInteractive() ? selectable : nullptr);
        if (overHandler) overHandler->pointerDown(event(position));
    }

    if (input.mouseButton(0) && (_pressed || _dragCandidate)) {
        if (PointerHandler* dragging = asHandler(_dragging)) {
            if (position != _lastPosition) dragging->drag(event(position));
        } else if (PointerHandler* candidate = asHandler(_dragCandidate)) {
            // A handler that is both pressed and draggable may ask to start on the first movement;
            // otherwise the threshold applies.
            const bool atOnce = _dragCandidate == _pressed && candidate->dragsAtOnce();
            const float moved = (position - _pressPosition).length();
            if ((atOnce && moved > 0) || moved >= _dragThresholdPixels) {
                // The press below a scroll view becomes its drag: no click for it.
                if (PointerHandler* pressed = asHandler(_pressed); pressed && _pressed != _dragCandidate) {
                    pressed->pointerUp(event(position));
                    // The pressed element has had its pointerUp, so the release must send it
                    // neither another one nor a click.
                    _pressCancelled = true;
                }
                _dragging = _dragCandidate;
                candidate->beginDrag(event(position));
                candidate->drag(event(position));
            }
        }
    }

    if (input.mouseButtonUp(0)) {
        const PointerEvent e = event(position);
        if (PointerHandler* pressed = asHandler(_pressed); pressed && !_pressCancelled) {
            pressed->pointerUp(e);
            // A click needs the release to be over the component that took the press.
            if (_pressed.get() == over) pressed->pointerClick(e);
        }
        if (PointerHandler* dragging = asHandler(_dragging)) dragging->endDrag(e);
        // Copied before _pressHeld is cleared below, which carries the press through the rest of
        // this frame.
        _pressEndedThisFrame = _pressHeld;
        _pressed = _dragCandidate = _dragging = nullptr;
        _pressHeld = false;
    }
}

void EventSystem::frameStart() {
    layoutCanvases();
    if (_canvases.empty()) {
        // With no canvas left processPointer() does not run, so stale flags would keep blocking
        // world input.
        _overInteractive = _pressHeld = _pressEndedThisFrame = false;
        return;
    }
    processPointer();
    if (Selectable* s = _selected.get(); s && s->isActiveAndEnabled())
        s->updateSelected();
    else if (_selected)
        setSelected(nullptr);
}

// Drops the references without calling pointerExit(), endDrag() or deselected() on the old scene's
// components.
void EventSystem::sceneUnloaded() {
    _hovered = _pressed = _dragCandidate = _dragging = nullptr;
    _selected = nullptr;
    _pressHeld = _overInteractive = _pressEndedThisFrame = false;
}

} // namespace engine
