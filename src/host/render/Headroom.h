#pragma once
// ClearWithHeadroom: empties a per-frame list, first making room for twice what
// it held when that filled more than two thirds of it. A frame's counts wander
// (quads, runs, instances come and go with the coins and pop-ups); growing
// only to fit would allocate again on each new peak, long after warm-up.
#include <vector>

namespace host {

template <class T> void ClearWithHeadroom(std::vector<T> &list) {
    if (list.size() * 3 > list.capacity() * 2) {
        list.reserve(list.size() * 2);
    }
    list.clear();
}

} // namespace host
