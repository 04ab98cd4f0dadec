#pragma once
// A list of callbacks fired together (a button's click). AddListener returns
// an id for RemoveListener. Listeners added or removed while the event fires
// take effect from the next Invoke.
#include <functional>
#include <vector>

namespace host {

class UiEvent {
public:
    using Callback = std::function<void()>;

    int AddListener(Callback callback);
    bool RemoveListener(int id); // false when no such listener
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }
    void Invoke();

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
};

} // namespace host
