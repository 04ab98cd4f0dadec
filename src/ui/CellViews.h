#pragma once
// CellViews<V>: the row objects of a recycling list, one V per cell object the
// list made. A cell keeps its V for the window's life, whatever row it shows.
#include <memory>
#include <utility>
#include <vector>

namespace host {
class GameObject;
}

template <class V> class CellViews {
public:
    // The cell's view, made by `make(cell)` on the cell's first fill.
    template <class Make> V &Of(host::GameObject *cell, Make &&make) {
        for (auto &[object, view] : m_views) {
            if (object == cell) {
                return *view;
            }
        }
        m_views.emplace_back(cell, make(cell));
        return *m_views.back().second;
    }
    size_t Count() const { return m_views.size(); }

private:
    std::vector<std::pair<host::GameObject *, std::unique_ptr<V>>> m_views;
};
