#include "ui/CloseButton.h"

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/BaseWindow.h"

void CloseButton::OnEnable() {
    m_button = GetGameObject()->GetComponent<host::Button>();
    if (m_button == nullptr) {
        return;
    }
    m_listener = m_button->onClick.AddListener([this] {
        if (auto *window = GetGameObject()->GetComponentInParent<BaseWindow>()) {
            window->CloseWindow();
        }
    });
}

void CloseButton::OnDisable() {
    if (m_button != nullptr) {
        m_button->onClick.RemoveListener(m_listener);
    }
    m_button = nullptr;
}
