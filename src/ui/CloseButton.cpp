/*
 * Adds its click on enable and removes it on disable, so repeated enabling does not stack
 * listeners. The window is looked up at the click, not stored.
 */
#include "ui/CloseButton.h"

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/BaseWindow.h"

void CloseButton::OnEnable() {
    m_button = GetGameObject()->GetComponent<host::Button>();
    if (m_button == nullptr) {
        return;
    }
    m_click.Add(m_button, [this] {
        if (auto *window = GetGameObject()->GetComponentInParent<BaseWindow>()) {
            window->CloseWindow();
        }
    });
}

void CloseButton::OnDisable() {
    m_click.Clear();
    m_button = nullptr;
}
