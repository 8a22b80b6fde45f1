/*
 * Lays children out along one main axis, with the same code for rows and columns. The cross size
 * of a child is found first, because in a column its height may depend on its width. sizes adds up
 * what the children ask for, and arrange repeats the questions with the real rect, shares out the
 * space and sets the rects. Both go through crossSize and mainSizes for the main axis, which keeps
 * the request and the result consistent.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

Axis other(Axis a) { return a == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal; }

} // namespace

float LinearLayoutGroup::crossSize(CanvasLayout& layout, RectTransform& child, float available) {
    const Axis cross = other(_axis);
    if (!controls(cross)) return layout.ownSize(child, cross);
    // A column's children are as wide as the column when they expand; a row's children get
    // their height for the width the row gives them, which is not known yet: their own width.
    const float width = cross == Axis::Horizontal ? 0 : layout.ownSize(child, Axis::Horizontal);
    const LayoutSizes s = layout.sizesOf(child, cross, width);
    // May exceed the available space: a child is never made smaller than its minimum.
    if (expands(cross) || s.flexible > 0) return std::max(available, s.min);
    // The upper bound is raised to the minimum because std::clamp needs ordered bounds. With a
    // minimum of 50 and a preferred 300, 200 available gives 200, but 30 available gives 50.
    return std::clamp(s.preferred, s.min, std::max(available, s.min));
}

LayoutSizes LinearLayoutGroup::mainSizes(CanvasLayout& layout, RectTransform& child, float crossExtent) {
    if (!controls(_axis)) {
        const float own = layout.ownSize(child, _axis);
        return {own, own, 0};
    }
    // Only a column passes the cross extent, as the width for which the height is wanted.
    LayoutSizes s = layout.sizesOf(child, _axis, _axis == Axis::Vertical ? crossExtent : 0);
    // Force-expanding sets a weight of at least 1, and a larger weight of the child's own still
    // counts.
    if (expands(_axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LinearLayoutGroup::sizes(CanvasLayout& layout, RectTransform& self, Axis axis, float width) {
    const float scale = layout.scale();
    const auto children = CanvasLayout::layoutChildrenOf(self);
    const float innerWidth = std::max(0.0f, width - paddingAlong(Axis::Horizontal, scale));
    LayoutSizes total;
    for (RectTransform* child : children) {
        if (axis == _axis) {
            const float cross = _axis == Axis::Vertical ? crossSize(layout, *child, innerWidth) : 0;
            const LayoutSizes s = mainSizes(layout, *child, cross);
            total.min += s.min;
            total.preferred += s.preferred;
            // Sizes add up along the main axis, but the flexible weight reported to the parent is
            // the largest one: children of 1 and 2 report 2.
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            const float childWidth = axis == Axis::Vertical ? layout.ownSize(*child, Axis::Horizontal) : 0;
            const LayoutSizes s = controls(axis) ? layout.sizesOf(*child, axis, childWidth)
                                                 : LayoutSizes{layout.ownSize(*child, axis), layout.ownSize(*child, axis), 0};
            // Across the main axis the children lie side by side, so the largest decides.
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The check also keeps the unsigned size() - 1 from wrapping round when there are no children;
    // in arrange the early return does this.
    if (axis == _axis && children.size() > 1) {
        const float gaps = spacing * scale * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += paddingAlong(axis, scale);
    total.preferred += paddingAlong(axis, scale);
    return total;
}

void LinearLayoutGroup::arrange(CanvasLayout& layout, RectTransform& self, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const float scale = layout.scale();
    const Rect area = inner(self.rect(), scale);
    const bool horizontal = _axis == Axis::Horizontal;
    const float mainExtent = horizontal ? area.width : area.height;
    const float crossExtent = horizontal ? area.height : area.width;

    std::vector<float> cross(children.size()), size(children.size());
    std::vector<LayoutSizes> main(children.size());
    float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        cross[i] = crossSize(layout, *children[i], crossExtent);
        main[i] = mainSizes(layout, *children[i], cross[i]);
        sumMin += main[i].min;
        sumPreferred += main[i].preferred;
        sumFlexible += main[i].flexible;
    }
    const float gaps = spacing * scale * static_cast<float>(children.size() - 1);
    // Positive when everything fits at its preferred size, negative when children must shrink.
    const float spare = mainExtent - gaps - sumPreferred;
    // Short of space: each child gives up the same share of what it has above its minimum.
    const float shrink = spare < 0 && sumPreferred > sumMin
                             ? std::clamp((mainExtent - gaps - sumMin) / (sumPreferred - sumMin), 0.0f, 1.0f)
                             : 1.0f;
    float used = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        // Two children with minimum 50 and preferred 100 in 150 pixels without gaps get shrink
        // (150 - 100) / (200 - 100) = 0.5, so 75 each.
        size[i] = main[i].min + (main[i].preferred - main[i].min) * shrink;
        // With 60 to spare, weights of 1 and 2 add 20 and 40.
        if (spare > 0 && sumFlexible > 0) size[i] += spare * main[i].flexible / sumFlexible;
        used += size[i];
    }
    // Something is left only when no child is flexible. When even the minimums don't fit it is
    // zero, and the children run past the far end.
    const float leftover = std::max(0.0f, mainExtent - used);

    const Vec2 align = alignment().pivot();
    // A row's cursor is the left edge of the next child, a column's is the top edge, which moves
    // down.
    float cursor = horizontal ? area.x + leftover * align.x : area.y + area.height - leftover * (1 - align.y);
    for (size_t i = 0; i < children.size(); ++i) {
        Rect r;
        if (horizontal) {
            r = {cursor, area.y + (area.height - cross[i]) * align.y, size[i], cross[i]};
            cursor += size[i] + spacing * scale;
        } else {
            r = {area.x + (area.width - cross[i]) * align.x, cursor - size[i], cross[i], size[i]};
            cursor -= size[i] + spacing * scale;
        }
        children[i]->setRect(r);
    }
}

} // namespace engine
