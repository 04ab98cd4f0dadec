/*
 * Computes a grid from the number of children and the available area: first the columns, then the
 * rows, then the aligned block and each cell's corner. LayoutGroup calls Arrange and applies the
 * results, so nothing here moves a child.
 */
#include "host/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "host/scene/TemplateFields.h"
#include "host/ui/UiFields.h"

namespace host {

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    int n = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return n;
    case GridConstraint::FixedRowCount:
        // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + n - 1) / n);
    case GridConstraint::Flexible:
        break;
    }
    float step = cellSize.x + spacing.x;
    // The last cell needs no spacing after it, hence the added one: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The small term absorbs float rounding.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
    return std::max(1, fit);
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform *> &children, const glm::vec2 &area,
                              std::vector<glm::vec2> &corners, std::vector<glm::vec2> &sizes) const {
    int count = static_cast<int>(children.size());
    // Capped at the child count, so a short single row is aligned by its real width.
    int cols = std::min(ColumnsFor(count, area.x), std::max(1, count));
    int rows = count > 0 ? (count + cols - 1) / cols : 0;
    glm::vec2 used{cols * cellSize.x + (cols - 1) * spacing.x,
                   rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    glm::vec2 offset = AlignOffset(area, used);
    corners.resize(children.size());
    sizes.assign(children.size(), cellSize);
    for (int i = 0; i < count; ++i) {
        int c = i % cols, r = i / cols;
        corners[static_cast<size_t>(i)] =
            offset + glm::vec2(c * (cellSize.x + spacing.x), r * (cellSize.y + spacing.y));
    }
}

void GridLayoutGroup::ReadFields(TemplateFields &f) {
    ReadCommon(f);
    f.Get("cellSize", cellSize);
    f.Get("spacing", spacing);
    ReadEnum(f, "constraint", constraint,
             {{"Flexible", GridConstraint::Flexible},
              {"FixedColumnCount", GridConstraint::FixedColumnCount},
              {"FixedRowCount", GridConstraint::FixedRowCount}});
    f.Get("constraintCount", constraintCount);
}

} // namespace host
