#pragma once
// ButtonClicks: the click listeners one owner added to its buttons, removed,
// exactly those, in one call. It never touches a button when it dies (the
// buttons it knows die with their owner's object), and a copy owns none.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace host {
class Button;
}

class ButtonClicks {
public:
    ButtonClicks() = default;
    ButtonClicks(const ButtonClicks &) {}
    ButtonClicks &operator=(const ButtonClicks &) { return *this; }

    // Adds the action to the button's clicks; nothing for a null button.
    void Add(host::Button *button, std::function<void()> action);
    // Removes every listener added.
    void Clear();

    size_t Count() const { return m_clicks.size(); }

private:
    std::vector<std::pair<host::Button *, int>> m_clicks;
};
