#pragma once
// The UI's share of the pointer and keyboard, one per Runtime (added with the first canvas).
// At the start of every frame, right after input is read, it lays out the canvases, finds the
// topmost raycast target under the pointer and sends the press, drag and click events to the
// UI handlers above it; then the selected element reads the keyboard. World code asks
// isPointerOverInteractiveUI() and leaves the pointer alone when it is true.

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

class EventSystem : public System {
public:
    // Reference pixels the pointer moves before a press becomes a scroll view's drag.
    static constexpr float kDragThreshold = 12;

    // The current Runtime's event system; ensureInstalled adds it (and input) when missing.
    static EventSystem* current();
    static EventSystem& ensureInstalled();
    ~EventSystem() override;

    // True while the pointer is over an interactive UI element of the current Runtime, or a
    // press that began on one is held or ended this frame.
    static bool isPointerOverInteractiveUI();

    Selectable* selected() const { return _selected.get(); }
    GameObject* currentSelectedGameObject() const;
    // Deselects the previous element (an input field ends its edit) and selects this one (or none).
    void setSelected(Selectable* selectable);

    // The topmost shown raycast target under a screen point, in any canvas; null when none.
    // A fully transparent graphic still counts: invisible hit areas make touch targets larger.
    Graphic* raycast(Vec2 screen) const;
    // The handler a hit on that graphic goes to: its object's or its nearest ancestor's.
    static Component* handlerOf(const Graphic& hit, bool dragging);

    void add(Canvas& canvas);
    void remove(Canvas& canvas);

    void frameStart() override;
    void sceneUnloaded() override;

private:
    void layoutCanvases();
    void processPointer();
    PointerEvent event(Vec2 position);

    std::vector<Canvas*> _canvases;
    Ref<Component> _hovered, _pressed, _dragCandidate, _dragging;
    Ref<Selectable> _selected;
    Vec2 _pressPosition, _lastPosition;
    bool _pressCancelled = false;
    bool _pressHeld = false;
    bool _overInteractive = false;
    bool _pressEndedThisFrame = false;
    float _dragThresholdPixels = kDragThreshold;
};

} // namespace engine
