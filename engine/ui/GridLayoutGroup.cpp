/*
 * Lays out children in equal cells and reports the room they need. Both the height in sizes and
 * the placement in arrange take their column count from columnsFor, so a height reported for some
 * width matches the rows later placed in it. The horizontal pass has no width to go by and, unless
 * the count is fixed, estimates the columns from the number of children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::columnsFor(float width, float scale, size_t childCount) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    const float inner = width - paddingAlong(Axis::Horizontal, scale);
    const float step = (cellSize.x + spacing.x) * scale;
    // n cells have only n - 1 gaps, so one gap is added to the width before dividing. With cells
    // of 100, gaps of 10 and 320 inside, (320 + 10) / 110 gives 3 columns.
    const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x * scale) / step)) : 1;
    // No more columns than children, so that arrange aligns a short row by the width it really
    // fills.
    return std::clamp(fit, 1, std::max(1, static_cast<int>(childCount)));
}

LayoutSizes GridLayoutGroup::sizes(CanvasLayout& layout, RectTransform& self, Axis axis, float width) {
    const float scale = layout.scale();
    const size_t count = CanvasLayout::layoutChildrenOf(self).size();
    if (axis == Axis::Horizontal) {
        // A flexible grid prefers a roughly square block: 5 children give ceil(2.24) = 3 columns.
        // Its minimum is a single column.
        const int columns = constraint == Constraint::FixedColumnCount
                                ? std::max(1, constraintCount)
                                : std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        const float one = cellSize.x * scale + paddingAlong(axis, scale);
        const float preferred = (cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1)) * scale +
                                paddingAlong(axis, scale);
        return {constraint == Constraint::FixedColumnCount ? preferred : one, preferred, 0};
    }
    const float rectWidth = width > 0 ? width : self.rect().width;
    const int columns = columnsFor(rectWidth, scale, count);
    // Division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = count == 0 ? 0 : static_cast<int>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    const float height = rows == 0 ? 0 : (cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1)) * scale;
    const float preferred = height + paddingAlong(axis, scale);
    return {preferred, preferred, 0};
}

void GridLayoutGroup::arrange(CanvasLayout& layout, RectTransform& self, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const float scale = layout.scale();
    const Rect area = inner(self.rect(), scale);
    const int columns = columnsFor(self.rect().width, scale, children.size());
    const int rows = static_cast<int>((children.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    const Vec2 cell = cellSize * scale, gap = spacing * scale;
    const float blockWidth = cell.x * static_cast<float>(columns) + gap.x * static_cast<float>(columns - 1);
    const float blockHeight = cell.y * static_cast<float>(rows) + gap.y * static_cast<float>(rows - 1);
    const Vec2 align = alignment().pivot();
    const float left = area.x + (area.width - blockWidth) * align.x;
    // Screen y grows upwards, so top is the block's upper edge and rows are subtracted from it. An
    // align.y of 1 puts it at the area's top, 0 rests the block on the bottom.
    const float top = area.y + area.height - (area.height - blockHeight) * (1 - align.y);
    for (size_t i = 0; i < children.size(); ++i) {
        const auto column = static_cast<float>(i % static_cast<size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(columns));
        children[i]->setRect({left + column * (cell.x + gap.x), top - row * (cell.y + gap.y) - cell.y, cell.x, cell.y});
    }
}

} // namespace engine
