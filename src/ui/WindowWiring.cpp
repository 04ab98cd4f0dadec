/*
 * Looks a button up by path, hands it with its action to the click list, and on Unwire drops
 * messages before clicks.
 */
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
    m_clicks.Add(button, std::move(action));
}

// Clears both lists completely, so the next Wire starts from empty.
void WindowWiring::Unwire() {
    m_messages.Clear();
    m_clicks.Clear();
}
