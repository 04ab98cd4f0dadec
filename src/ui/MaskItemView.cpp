/*
 * Slots a mask beneath a window among its siblings and marks it Use; ClearData hides it and marks
 * it None.
 */
#include "ui/MaskItemView.h"

#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

void MaskItemView::SetData(host::Transform *winTR) {
    if (m_itemGO == nullptr || winTR == nullptr) {
        return;
    }
    host::GameObject *win = winTR->GetGameObject();
    m_itemGO->SetLayer(win->Layer());
    m_itemGO->SetName("Mask");
    m_itemGO->SetParent(win->Parent(), false);
    // With the window at index 3, the mask takes 3 and the window moves to 4, directly above it.
    int index = win->GetSiblingIndex();
    m_itemGO->SetSiblingIndex(index);
    win->SetSiblingIndex(index + 1);
    m_state = UIMaskState::Use;
    m_itemGO->SetActive(true);
}

void MaskItemView::ClearData() {
    m_state = UIMaskState::None;
    if (m_itemGO != nullptr) {
        m_itemGO->SetActive(false);
    }
}
