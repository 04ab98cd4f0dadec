#pragma once
// ClearWithHeadroom: empties a per-frame list, first making room for four times
// what it held when that filled more than half of it. A frame's counts wander
// (quads, runs, instances come and go with the coins, pop-ups and the camera);
// growing only to fit would allocate again on each new peak, long after
// warm-up, and twice the room at two thirds still met a new peak in some runs.
#include <vector>

namespace host {

template <class T> void ClearWithHeadroom(std::vector<T> &list) {
    if (list.size() * 2 > list.capacity()) {
        list.reserve(list.size() * 4);
    }
    list.clear();
}

} // namespace host
