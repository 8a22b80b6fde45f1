#pragma once
// Where a UI object sits inside its parent's rectangle: two anchors (fractions of the parent's
// rect), a pivot (fraction of its own rect), an offset of the pivot from the anchor point and a
// size added to the anchors' span. Offsets and sizes are reference pixels; the canvas lays the
// rects out in screen pixels (origin bottom-left, y up) at its scale factor once per frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;      // reference pixels from the anchor point to the pivot
    Vec2 sizeDelta{100, 100};   // reference pixels added to the span between the anchors

    // Screen pixels, as laid out in the last layout pass.
    Rect rect() const { return _rect; }
    Vec2 center() const { return {_rect.x + _rect.width / 2, _rect.y + _rect.height / 2}; }

    // Stretched over the parent with margins (reference pixels: left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The rect these values give inside a parent rect at a scale (screen pixels per reference pixel).
    Rect placeIn(Rect parent, float scale) const;
    // Sets the laid-out rect (the layout pass, layout groups and size fitters).
    void setRect(Rect screen) { _rect = screen; }

    // The canvas this rect belongs to (nearest one above, itself included); null outside a canvas.
    Canvas* canvas() const;
    // The object's RectTransform, added when missing.
    static RectTransform& of(GameObject& object);

    static void describe(TypeInfoBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    Rect _rect;
};

} // namespace engine
