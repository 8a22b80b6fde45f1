#pragma once
// One layout pass of a canvas, top down: each rect is placed in its parent's rect unless the
// parent's layout group places it; size fitters then give it its preferred size. Sizes here
// are screen pixels (reference pixels times the canvas's scale).

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class RectTransform;

enum class Axis { Horizontal = 0, Vertical = 1 };

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class CanvasLayout {
public:
    explicit CanvasLayout(float scale) : _scale(scale) {}
    float scale() const { return _scale; }

    // Places the children of an already placed rect, and theirs.
    void layoutChildren(RectTransform& parent);
    // What a layout group reads of a child along an axis. `width`: the width the child will
    // have, which a wrapped text's height depends on (0 when not known).
    LayoutSizes sizesOf(RectTransform& rect, Axis axis, float width);
    // Its own size from its size delta (the anchors' span is the group's to decide).
    float ownSize(const RectTransform& rect, Axis axis) const;
    // Active children with a rect that take part in their parent's layout.
    static std::vector<RectTransform*> layoutChildrenOf(const RectTransform& parent);

private:
    Rect fitted(RectTransform& rect, Rect placed);

    float _scale;
};

} // namespace engine
