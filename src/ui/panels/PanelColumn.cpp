/*
 * Clones template rows and sizes a column from its grid; each caller keeps its own count of the
 * rows last laid out.
 */
#include "ui/panels/PanelColumn.h"

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/GridLayoutGroup.h"

host::GameObject *PanelColumn::CloneRow(const host::GameObject *row) {
    if (row == nullptr) {
        return nullptr;
    }
    host::GameObject *copy = host::GameObject::Instantiate(*row, row->Parent());
    copy->SetName(row->Name());
    copy->SetAsLastSibling();
    return copy;
}

void PanelColumn::SetRows(host::RectTransform *column, const host::GridLayoutGroup *grid, int rows) {
    if (column == nullptr || grid == nullptr) {
        return;
    }
    // Spacing counts once per row, the last one included: 3 rows of 50 with a spacing of 10 give
    // 180, and 0 rows give 0.
    const float height = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows);
    column->SetSizeDelta({column->SizeDelta().x, height});
}

void PanelColumn::SetRowsIfChanged(host::RectTransform *column, const host::GridLayoutGroup *grid, int rows,
                                   int &laidOut) {
    // A caller that starts laidOut at -1 gets its first layout even for 0 rows.
    if (rows != laidOut) {
        laidOut = rows;
        SetRows(column, grid, rows);
    }
}
