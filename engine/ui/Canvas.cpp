/*
 * Ties a canvas to the draw pass and to the EventSystem. submit() lays out the tree, then walks it
 * with visit() and draws the graphics under one shared sort key; the EventSystem uses the same
 * layout() and forEachGraphic() for hit testing. _area and _scale hold the result of the last
 * layout.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::~Canvas() {
    // _events is null if the canvas was already removed or the event system was destroyed first.
    if (_events) _events->remove(*this);
}

Rect Canvas::screenRect() const { return _area; }

void Canvas::layout(const CameraView& view) {
    _area = renderMode == RenderMode::ScreenSpaceOverlay
                ? Rect{0, 0, static_cast<float>(view.screenWidth), static_cast<float>(view.screenHeight)}
                : view.pixelRect();
    const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
    _scale = scaler && scaler->enabled() ? scaler->scaleFor({_area.width, _area.height}) : 1.0f;
    RectTransform& root = RectTransform::of(gameObject());
    root.setRect(_area);
    CanvasLayout(_scale).layoutChildren(root);
}

SortKey Canvas::sortKey() const {
    SortKey k = key(drawSerial());
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        k.overlay = true;
        // The sorting layer is dropped for overlays, leaving the rest of the key to order them.
        k.layer = 0;
    }
    return k;
}

void Canvas::visit(const GameObject& object, Rect clip, const std::function<void(Graphic&, Rect)>& f) const {
    if (!object.activeInHierarchy()) return;
    // A nested canvas ends the walk on its branch; the comparison exempts this canvas's own
    // object, which also carries a Canvas.
    if (&object != &gameObject() && object.getComponent<Canvas>()) return;
    // The mask narrows its own object's graphics as well as its descendants'. clip is a by-value
    // copy, so siblings keep the wider one.
    if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->enabled())
        clip = intersect(clip, RectTransform::of(const_cast<GameObject&>(object)).rect());
    for (Graphic* g : object.getComponents<Graphic>())
        if (g->enabled()) f(*g, clip);
    for (Transform* child : object.transform().children()) visit(child->gameObject(), clip, f);
}

void Canvas::forEachGraphic(const std::function<void(Graphic&, Rect clip)>& f) const { visit(gameObject(), _area, f); }

void Canvas::submit(DrawList& list, const CameraView& view) {
    // Must come first: the walk starts from _area, and prepare() is given _scale.
    layout(view);
    const SortKey k = sortKey();
    forEachGraphic([&](Graphic& g, Rect clip) {
        if (clip.width <= 0 || clip.height <= 0) return;
        g.prepare(k, clip, _scale);
        g.submit(list, view);
    });
}

void Canvas::OnEnable() {
    show();
    EventSystem::ensureInstalled().add(*this);
}

void Canvas::OnDisable() {
    hide();
    if (_events) _events->remove(*this);
}

} // namespace engine
