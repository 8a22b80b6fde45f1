#pragma once
// Places the children of its rect instead of their own anchors (those marked ignoreLayout by a
// LayoutElement excepted) and tells its parent's layout how big it would like to be.
// Padding and spacing are reference pixels; childAlignment is a TextAlignment name.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextAlignment.h"
#include "engine/ui/CanvasLayout.h"

#include <string>
#include <vector>

namespace engine {

class LayoutGroup : public Component {
public:
    Vec4 padding;  // left, right, top, bottom
    std::string childAlignment = "UpperLeft";

    virtual LayoutSizes sizes(CanvasLayout& layout, RectTransform& self, Axis axis, float width) = 0;
    virtual void arrange(CanvasLayout& layout, RectTransform& self, const std::vector<RectTransform*>& children) = 0;

protected:
    // The area inside the padding, screen pixels.
    Rect inner(Rect rect, float scale) const;
    float paddingAlong(Axis axis, float scale) const;
    // Unknown names align to the upper left.
    TextAlignment alignment() const;
};

} // namespace engine
