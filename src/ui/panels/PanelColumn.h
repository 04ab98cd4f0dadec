#pragma once
// PanelColumn: what the side columns of the top panel (CEOs, tips, bonus
// timers) share: rows cloned from a template row under the same parent, and
// a height of (cell height + vertical spacing) per row.
namespace host {
class GameObject;
class GridLayoutGroup;
class RectTransform;
} // namespace host

class PanelColumn {
public:
    // A copy of `row` under the same parent, placed last; null without a row.
    static host::GameObject *CloneRow(const host::GameObject *row);
    // Sets the column's height for `rows` rows of its grid; the width stays.
    static void SetRows(host::RectTransform *column, const host::GridLayoutGroup *grid, int rows);
    // SetRows only when `rows` differs from `laidOut`, which then becomes `rows`.
    static void SetRowsIfChanged(host::RectTransform *column, const host::GridLayoutGroup *grid, int rows,
                                 int &laidOut);
};
