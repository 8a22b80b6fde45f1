/*
 * Turns the padding into screen pixels and the alignment name into a TextAlignment for the
 * concrete groups.
 */
#include "engine/ui/LayoutGroup.h"

namespace engine {

// The bottom padding (w) moves y, as screen y grows upwards; the top padding only takes from the
// height.
Rect LayoutGroup::inner(Rect rect, float scale) const {
    return {rect.x + padding.x * scale, rect.y + padding.w * scale, rect.width - (padding.x + padding.y) * scale,
            rect.height - (padding.z + padding.w) * scale};
}

float LayoutGroup::paddingAlong(Axis axis, float scale) const {
    return (axis == Axis::Horizontal ? padding.x + padding.y : padding.z + padding.w) * scale;
}

TextAlignment LayoutGroup::alignment() const {
    return TextAlignment::parse(childAlignment)
        .value_or(TextAlignment{TextAlignment::Horizontal::Left, TextAlignment::Vertical::Upper});
}

} // namespace engine
