#pragma once
// A long list in a ScrollRect that makes cell objects only for the rows in
// view and reuses them as rows scroll out. Set up once with a fill callback;
// ShowList(n) lays out n rows (the content grows to fit) and fills the visible
// ones; RefreshVisible() fills the visible cells again without relaying out.
// The callback receives the cell object and the row's index counted from 1.
// Template fields: "cell" (path of the cell template under the content;
// hidden at set-up), "cellSize" [w, h], "spacing", "columns", "padding"
// [left, right, top, bottom].
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "host/scene/Component.h"

namespace host {

class GameObject;
class ScrollRect;

class RecycleList : public ComponentOf<RecycleList> {
public:
    using FillFn = std::function<void(GameObject *cell, int index)>;

    RecycleList() = default;
    RecycleList(const RecycleList &other);
    const char *TypeName() const override { return "RecycleList"; }
    void ReadFields(TemplateFields &f) override;

    std::string cellPath = "Cell";
    glm::vec2 cellSize{1000.0f, 200.0f};
    float spacing = 0;
    int columns = 1;
    glm::vec4 padding{0.0f};

    // Set-up, once; false (and an error log) when the scroll view or the cell template is missing.
    bool Init(FillFn fill);
    void ShowList(int count);
    void RefreshVisible();
    // Moves the view so row `index` (from 1) is at the top.
    void ScrollTo(int index);

    int Count() const { return m_count; }
    int CellObjectCount() const { return static_cast<int>(m_cells.size()); }
    // The cell showing row `index` (from 1), or null when it is not in view.
    GameObject *VisibleCell(int index) const;

protected:
    void Update(float) override;

private:
    struct Cell {
        GameObject *object = nullptr;
        int row = -1; // 0-based, -1 when free
    };
    void UpdateVisible(bool refillAll);
    void Place(Cell &cell, int row);
    ScrollRect *m_scroll = nullptr;
    GameObject *m_template = nullptr;
    FillFn m_fill;
    int m_count = 0;
    int m_first = 0;
    int m_last = -1;
    std::vector<Cell> m_cells;
};

} // namespace host
