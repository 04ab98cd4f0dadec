/*
 * Shows a long list through a small pool of cell objects. Init must find the scroll view and the
 * cell template first; ShowList then sizes the content and hands over to UpdateVisible, which runs
 * again on each Update and after ScrollTo. UpdateVisible turns the scroll offset into a range of
 * items, frees the cells outside it and has Place position and fill a cell for each item newly in
 * range.
 */
#include "host/ui/RecycleList.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/UiFields.h"

namespace host {

// Only the settings are copied. The scroll view, template, callback and cells stay empty, so a
// copy needs its own Init.
RecycleList::RecycleList(const RecycleList &other)
    : ComponentOf<RecycleList>(other), cellPath(other.cellPath), cellSize(other.cellSize),
      spacing(other.spacing), columns(other.columns), padding(other.padding) {}

bool RecycleList::Init(FillFn fill) {
    m_fill = std::move(fill);
    m_scroll = GetGameObject() != nullptr ? GetGameObject()->GetComponent<ScrollRect>() : nullptr;
    RectTransform *content = m_scroll != nullptr ? m_scroll->Content() : nullptr;
    if (content == nullptr) {
        Log::Error("RecycleList: no ScrollRect with content on " +
                   (GetGameObject() ? GetGameObject()->Name() : ""));
        return false;
    }
    m_template = content->GetGameObject()->Find(cellPath);
    if (m_template == nullptr) {
        Log::Error("RecycleList: no cell template \"" + cellPath + "\" under " +
                   content->GetGameObject()->Name());
        return false;
    }
    // The template itself is never shown; Place activates the copies made from it.
    m_template->SetActive(false);
    // The content hangs from the top of the viewport; rows go downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    return true;
}

void RecycleList::ShowList(int count) {
    if (m_scroll == nullptr || m_template == nullptr) {
        return;
    }
    m_count = std::max(0, count);
    int cols = std::max(1, columns);
    // Rounds up so a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    // With cells 200 high, spacing 10 and no padding, the height is 600 + 20 = 620.
    int rows = (m_count + cols - 1) / cols;
    RectTransform *content = m_scroll->Content();
    float height = padding.z + padding.w + rows * cellSize.y + std::max(0, rows - 1) * spacing;
    content->SetSizeDelta({0.0f, height});
    m_scroll->SetOffset(m_scroll->Offset()); // re-clamp to the new length
    for (Cell &c : m_cells) {
        // Every cell is freed, so UpdateVisible places and fills all visible items again, even
        // those whose index did not change.
        c.row = -1;
        c.object->SetActive(false);
    }
    m_first = 0;
    m_last = -1;
    UpdateVisible(true);
}

void RecycleList::RefreshVisible() {
    for (Cell &c : m_cells) {
        if (c.row >= 0 && m_fill) {
            m_fill(c.object, c.row + 1);
        }
    }
}

void RecycleList::ScrollTo(int index) {
    if (m_scroll == nullptr) {
        return;
    }
    // Items count from 1 here, and items of one line share a row: with 3 columns, index 7 gives 6
    // / 3 = row 2.
    int row = (std::max(1, index) - 1) / std::max(1, columns);
    // SetOffset clamps, so an item near the end may stop below the top of the view.
    m_scroll->SetOffset({0.0f, padding.z + row * (cellSize.y + spacing)});
    UpdateVisible(false);
}

GameObject *RecycleList::VisibleCell(int index) const {
    for (const Cell &c : m_cells) {
        if (c.row == index - 1) {
            return c.object;
        }
    }
    return nullptr;
}

// Here `item` is the 0-based item index, and Cell::row stores that index too, not the line it sits
// on. The callback gets it plus 1.
void RecycleList::Place(Cell &cell, int item) {
    int cols = std::max(1, columns);
    int row = item / cols, col = item % cols;
    RectTransform *rt = cell.object->GetRectTransform();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSize(cellSize);
    rt->SetAnchoredPosition(
        {padding.x + col * (cellSize.x + spacing), -(padding.z + row * (cellSize.y + spacing))});
    cell.row = item;
    cell.object->SetActive(true);
    if (m_fill) {
        m_fill(cell.object, item + 1);
    }
}

void RecycleList::UpdateVisible(bool refillAll) {
    if (m_scroll == nullptr || m_template == nullptr) {
        return;
    }
    int cols = std::max(1, columns);
    float step = cellSize.y + spacing;
    float top = m_scroll->Offset().y - padding.z;
    float view = m_scroll->Viewport() != nullptr ? m_scroll->Viewport()->Size().y : 0.0f;
    int firstRow = step > 0 ? static_cast<int>(std::floor(top / step)) : 0;
    // The small 0.001 leaves out a row that only touches the lower edge. With a step of 200, top
    // 400 and a view of 600, rows 2 to 4 are shown; without it row 5 would be added.
    int lastRow = step > 0 ? static_cast<int>(std::floor((top + view - 0.001f) / step)) : 0;
    int first = std::max(0, firstRow * cols);
    // An empty list gives last = -1, so the loop below makes no cells.
    int last = std::min(m_count - 1, lastRow * cols + cols - 1);
    // Keeps the call from each Update cheap while the same items stay in view.
    if (!refillAll && first == m_first && last == m_last) {
        return;
    }
    m_first = first;
    m_last = last;
    // Free the cells that left the view, then give every new row a free (or new) cell.
    for (Cell &c : m_cells) {
        if (c.row >= 0 && (c.row < first || c.row > last)) {
            c.row = -1;
            c.object->SetActive(false);
        }
    }
    GameObject *content = m_scroll->Content()->GetGameObject();
    for (int item = first; item <= last; ++item) {
        auto shown =
            std::find_if(m_cells.begin(), m_cells.end(), [item](const Cell &c) { return c.row == item; });
        if (shown != m_cells.end()) {
            continue;
        }
        auto free = std::find_if(m_cells.begin(), m_cells.end(), [](const Cell &c) { return c.row < 0; });
        if (free == m_cells.end()) {
            GameObject *copy = GameObject::Instantiate(*m_template, content);
            copy->SetName(m_template->Name());
            m_cells.push_back({copy, -1});
            // push_back may have moved the vector's storage, so the iterator is taken anew.
            free = m_cells.end() - 1;
        }
        Place(*free, item);
    }
}

void RecycleList::Update(float) { UpdateVisible(false); }

void RecycleList::ReadFields(TemplateFields &f) {
    f.Get("cell", cellPath);
    f.Get("cellSize", cellSize);
    f.Get("spacing", spacing);
    f.Get("columns", columns);
    ReadPadding(f, padding);
}

} // namespace host
