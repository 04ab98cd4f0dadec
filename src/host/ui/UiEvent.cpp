/*
 * Keeps callbacks in the order they were added and calls them in that order.
 */
#include "host/ui/UiEvent.h"

#include <algorithm>

namespace host {

int UiEvent::AddListener(Callback callback) {
    // Removal does not give an id back, so an old id cannot remove a later listener.
    int id = m_nextId++;
    m_listeners.push_back({id, std::move(callback)});
    return id;
}

bool UiEvent::RemoveListener(int id) {
    auto it =
        std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry &e) { return e.id == id; });
    if (it == m_listeners.end()) {
        return false;
    }
    m_listeners.erase(it);
    return true;
}

void UiEvent::RemoveAllListeners() { m_listeners.clear(); }

void UiEvent::Invoke() {
    // A listener removed by an earlier handler therefore still runs this time.
    std::vector<Entry> snapshot = m_listeners; // a handler may change the list
    for (Entry &e : snapshot) {
        if (e.callback) {
            e.callback();
        }
    }
}

} // namespace host
