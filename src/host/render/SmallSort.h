#pragma once
// SmallSort: a stable sort that never allocates (std::stable_sort takes a heap
// buffer on every call), for the short lists a frame sorts: cameras, canvases,
// the models inside one window. Quadratic: keep it to lists of tens.
#include <algorithm>
#include <vector>

namespace host {

template <class T, class Less> void SmallStableSort(std::vector<T> &items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        auto at = std::upper_bound(items.begin(), items.begin() + static_cast<long>(i), items[i], less);
        std::rotate(at, items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(i) + 1);
    }
}

} // namespace host
