#include "ui/WindowWiring.h"

#include "framework/Util.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

#include <string>

void WindowWiring::AddClick(host::GameObject *root, std::string_view path, std::function<void()> action) {
    host::Button *button = Util::GetChildControl<host::Button>(root, path);
    if (button == nullptr) {
        host::Log::Warning("WindowWiring: no button at " + std::string(path));
        return;
    }
    m_clicks.emplace_back(button, button->onClick.AddListener(std::move(action)));
}

void WindowWiring::Unwire() {
    m_messages.Clear();
    for (const auto &[button, id] : m_clicks) {
        button->onClick.RemoveListener(id);
    }
    m_clicks.clear();
}
