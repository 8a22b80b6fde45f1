#pragma once
// The root of a UI: lays out the rects below it once per frame and draws their graphics in
// hierarchy order. A screen-space overlay canvas covers the whole window and is drawn above
// the world; a camera-bound canvas covers the main camera's picture and sorts among the world's
// renderers by sorting layer and order. Among overlays, a higher sorting order is drawn later
// (on top) and takes the pointer first. Its CanvasScaler, if any, gives the scale factor.
// A canvas inside another one is laid out and drawn on its own.

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlace.h"
#include "engine/scene/TypeInfo.h"

#include <functional>

namespace engine {

class EventSystem;
class Graphic;

class Canvas : public Component, public Drawable, public SortingPlace {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    ~Canvas() override;

    // Screen pixels per reference pixel, and the canvas area (screen pixels), of the last layout.
    float scaleFactor() const { return _scale; }
    Rect screenRect() const;

    // Lays out every rect below the canvas for that view of the screen.
    void layout(const CameraView& view);
    // Every shown graphic in drawing order, with the clip rectangle its masks give it.
    void forEachGraphic(const std::function<void(Graphic&, Rect clip)>& visit) const;
    SortKey sortKey() const;

    void submit(DrawList& list, const CameraView& view) override;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<Canvas>& t) {
        t.field("renderMode", &Canvas::renderMode)
            .field("sortingLayerName", &Canvas::_layerName)
            .field("sortingOrder", &Canvas::_order);
    }

private:
    friend class EventSystem;
    void visit(const GameObject& object, Rect clip, const std::function<void(Graphic&, Rect)>& f) const;

    float _scale = 1;
    Rect _area;
    EventSystem* _events = nullptr;
};

} // namespace engine
