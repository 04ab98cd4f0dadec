#pragma once
// Children in a grid of equal cells, row by row from the top-left. The side
// columns of the main screen are one-column grids whose height the game sets
// from cellSize.y + spacing.y per row.
// Template fields: "cellSize" [w, h], "spacing" [x, y], "constraint"
// ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount", and
// the common ones of LayoutGroup.
#include "host/ui/LayoutGroup.h"

namespace host {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    const char *TypeName() const override { return "GridLayoutGroup"; }
    void ReadFields(TemplateFields &f) override;

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 1;

    int ColumnsFor(int childCount, float width) const;

protected:
    void Arrange(const std::vector<RectTransform *> &children, const glm::vec2 &area,
                 std::vector<glm::vec2> &corners, std::vector<glm::vec2> &sizes) const override;
};

} // namespace host
