/*
 * Computes the rects below a canvas, parents before children. layoutChildren() lets an enabled
 * LayoutGroup arrange its children and places the remaining ones by their anchors, passing those
 * through fitted(). Layout groups are handed this object, so they can call back into sizesOf(),
 * which may in turn ask a nested group for its sizes.
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
T* enabledComponent(const GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

} // namespace

std::vector<RectTransform*> CanvasLayout::layoutChildrenOf(const RectTransform& parent) {
    std::vector<RectTransform*> found;
    for (Transform* child : parent.transform().children()) {
        GameObject& object = child->gameObject();
        // Only the child's own active flag is tested, as the walk does not descend into inactive
        // parents. A nested canvas takes no slot in the group.
        if (!object.activeSelf() || object.getComponent<Canvas>()) continue;
        auto* rect = object.getComponent<RectTransform>();
        if (!rect) continue;
        if (auto* element = enabledComponent<LayoutElement>(object); element && element->ignoreLayout) continue;
        found.push_back(rect);
    }
    return found;
}

float CanvasLayout::ownSize(const RectTransform& rect, Axis axis) const {
    // At scale 1.5 a size delta of 160 gives 240 pixels; a negative delta gives 0.
    return std::max(0.0f, (axis == Axis::Horizontal ? rect.sizeDelta.x : rect.sizeDelta.y) * _scale);
}

// The base size comes from a layout group, else a text, else the size delta. An enabled
// LayoutElement then overrides single values, where a negative number means not set. Minimum and
// preferred are scaled to pixels, flexible is not.
LayoutSizes CanvasLayout::sizesOf(RectTransform& rect, Axis axis, float width) {
    const GameObject& object = rect.gameObject();
    LayoutSizes s;
    if (auto* group = enabledComponent<LayoutGroup>(object)) {
        s = group->sizes(*this, rect, axis, width > 0 ? width : rect.rect().width);
    } else if (auto* text = enabledComponent<UIText>(object)) {
        const Vec2 preferred = text->preferredSize(width > 0 ? width : rect.rect().width, _scale);
        s.preferred = axis == Axis::Horizontal ? preferred.x : preferred.y;
    } else {
        s.preferred = ownSize(rect, axis);
    }
    if (auto* element = enabledComponent<LayoutElement>(object)) {
        const bool h = axis == Axis::Horizontal;
        const float min = h ? element->minWidth : element->minHeight;
        const float preferred = h ? element->preferredWidth : element->preferredHeight;
        const float flexible = h ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0) s.min = min * _scale;
        if (preferred >= 0) s.preferred = preferred * _scale;
        if (flexible >= 0) s.flexible = flexible;
    }
    // Preferred never falls below the minimum: at scale 2, a minimum of 100 and a preferred 50
    // become 200 and 100, and preferred is raised to 200.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

Rect CanvasLayout::fitted(RectTransform& rect, Rect placed) {
    auto* fitter = enabledComponent<ContentSizeFitter>(rect.gameObject());
    if (!fitter) return placed;
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) {
        const float width = sizesOf(rect, Axis::Horizontal, 0).preferred;
        // Shifting by the pivot's share of the difference keeps the pivot point in place. With x
        // 100, width 200, new width 120 and pivot 0.5, x becomes 140 and the centre stays at 200.
        placed.x += (placed.width - width) * rect.pivot.x;
        placed.width = width;
    }
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        // Height comes second because it may depend on the width just fitted, as with wrapped
        // text.
        const float height = sizesOf(rect, Axis::Vertical, placed.width).preferred;
        placed.y += (placed.height - height) * rect.pivot.y;
        placed.height = height;
    }
    return placed;
}

void CanvasLayout::layoutChildren(RectTransform& parent) {
    std::vector<RectTransform*> placedByGroup;
    if (auto* group = enabledComponent<LayoutGroup>(parent.gameObject())) {
        placedByGroup = layoutChildrenOf(parent);
        group->arrange(*this, parent, placedByGroup);
    }
    for (Transform* child : parent.transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.getComponent<Canvas>()) continue;
        auto* rect = object.getComponent<RectTransform>();
        if (!rect) continue;
        // Children the group arranged keep their rect and are not fitted here. One with
        // ignoreLayout is missing from the list, so it is placed by its anchors even under a
        // group.
        if (std::find(placedByGroup.begin(), placedByGroup.end(), rect) == placedByGroup.end())
            rect->setRect(fitted(*rect, rect->placeIn(parent.rect(), _scale)));
        // Recursing after the child's rect is set matters, since its own children are placed
        // inside that rect.
        layoutChildren(*rect);
    }
}

} // namespace engine
