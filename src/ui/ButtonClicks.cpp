/*
 * Pairs each button with the id its AddListener call returned, so Clear removes these listeners
 * and leaves others alone. The buttons must still exist when Clear runs.
 */
#include "ui/ButtonClicks.h"

#include "host/ui/Button.h"

void ButtonClicks::Add(host::Button *button, std::function<void()> action) {
    if (button != nullptr) {
        m_clicks.emplace_back(button, button->onClick.AddListener(std::move(action)));
    }
}

void ButtonClicks::Clear() {
    for (const auto &[button, id] : m_clicks) {
        button->onClick.RemoveListener(id);
    }
    m_clicks.clear();
}
