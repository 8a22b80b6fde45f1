#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup, top down), with
// spacing between them. A group that controls its children's size along an axis gives them
// their preferred size there (shrunk towards their minimum when space is short) and shares
// the space left over by flexible weight; force-expanding counts every child as flexible.
// Across the row, a controlled child that expands fills the row, otherwise it keeps its size
// and sits where childAlignment says.

#include "engine/scene/TypeInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = false;

    LayoutSizes sizes(CanvasLayout& layout, RectTransform& self, Axis axis, float width) override;
    void arrange(CanvasLayout& layout, RectTransform& self, const std::vector<RectTransform*>& children) override;

    template <class T>
    static void describeFields(TypeInfoBuilder<T>& t) {
        t.field("padding", &LinearLayoutGroup::padding)
            .field("spacing", &LinearLayoutGroup::spacing)
            .field("childAlignment", &LinearLayoutGroup::childAlignment)
            .field("childControlWidth", &LinearLayoutGroup::childControlWidth)
            .field("childControlHeight", &LinearLayoutGroup::childControlHeight)
            .field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
            .field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
    }

protected:
    explicit LinearLayoutGroup(Axis axis) : _axis(axis) {}

private:
    bool controls(Axis axis) const { return axis == Axis::Horizontal ? childControlWidth : childControlHeight; }
    bool expands(Axis axis) const { return axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight; }
    // A child's size across the row, given the row's inner extent.
    float crossSize(CanvasLayout& layout, RectTransform& child, float available);
    LayoutSizes mainSizes(CanvasLayout& layout, RectTransform& child, float crossExtent);

    Axis _axis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
    static void describe(TypeInfoBuilder<HorizontalLayoutGroup>& t) { describeFields(t); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
    static void describe(TypeInfoBuilder<VerticalLayoutGroup>& t) { describeFields(t); }
};

} // namespace engine
