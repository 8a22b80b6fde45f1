/*
 * Computes a UI element's rect from its parent's: the anchors pick a region of the parent,
 * sizeDelta grows or shrinks it, and anchoredPosition shifts the pivot. Offsets are scaled to
 * screen pixels, anchors are fractions.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Insets of 10 left and 30 right with pivot 0.5 give sizeDelta -40 and position -10. In a parent
// 200 wide, placeIn then yields x from 10 to 170.
void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at the same fraction of the inset rect as of the parent.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

Rect RectTransform::placeIn(Rect parent, float scale) const {
    const float minX = parent.x + anchorMin.x * parent.width, maxX = parent.x + anchorMax.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height, maxY = parent.y + anchorMax.y * parent.height;
    const float width = maxX - minX + sizeDelta.x * scale;
    const float height = maxY - minY + sizeDelta.y * scale;
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x * scale;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y * scale;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

// Adds the component on first use, so calling this can change the object.
RectTransform& RectTransform::of(GameObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return *object.addComponent<RectTransform>();
}

} // namespace engine
