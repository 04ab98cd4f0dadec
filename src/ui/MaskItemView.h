#pragma once
// MaskItemView: one pooled darkening mask. WindowMgr places a free one directly
// beneath a masked window while it is open; masks are never destroyed.
#include "ui/WindowTypes.h"

namespace host {
class GameObject;
class Transform;
} // namespace host

class MaskItemView {
public:
    explicit MaskItemView(host::GameObject *itemGO) : m_itemGO(itemGO) {}

    host::GameObject *ItemGO() const { return m_itemGO; }
    UIMaskState State() const { return m_state; }

    // Puts the mask beneath the window (same parent, the window's sibling index) and shows it.
    void SetData(host::Transform *winTR);
    // Frees the mask for reuse and hides it.
    void ClearData();

private:
    host::GameObject *m_itemGO;
    UIMaskState m_state = UIMaskState::None;
};
