#pragma once
// Children in cells of one size, filled row by row from the upper left, with as many columns as
// fit the width (or a fixed number), the whole block placed by childAlignment.

#include "engine/scene/TypeInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1 };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns for a rect of that width (screen pixels).
    int columnsFor(float width, float scale, size_t childCount) const;

    LayoutSizes sizes(CanvasLayout& layout, RectTransform& self, Axis axis, float width) override;
    void arrange(CanvasLayout& layout, RectTransform& self, const std::vector<RectTransform*>& children) override;

    static void describe(TypeInfoBuilder<GridLayoutGroup>& t) {
        t.field("padding", &GridLayoutGroup::padding)
            .field("childAlignment", &GridLayoutGroup::childAlignment)
            .field("cellSize", &GridLayoutGroup::cellSize)
            .field("spacing", &GridLayoutGroup::spacing)
            .field("constraint", &GridLayoutGroup::constraint)
            .field("constraintCount", &GridLayoutGroup::constraintCount);
    }
};

} // namespace engine
