#pragma once
// Overrides the sizes a layout group reads of an object (reference pixels; a negative value
// leaves the object's own size), or takes it out of its parent's layout altogether.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    // Share of the space left over in a layout group that controls the child's size.
    float flexibleWidth = -1, flexibleHeight = -1;

    static void describe(TypeInfoBuilder<LayoutElement>& t) {
        t.field("ignoreLayout", &LayoutElement::ignoreLayout)
            .field("minWidth", &LayoutElement::minWidth)
            .field("minHeight", &LayoutElement::minHeight)
            .field("preferredWidth", &LayoutElement::preferredWidth)
            .field("preferredHeight", &LayoutElement::preferredHeight)
            .field("flexibleWidth", &LayoutElement::flexibleWidth)
            .field("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

} // namespace engine
