#include "ui/windows/RateWindow.h"

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "meta/RateMgr.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<host::Button> BTN_YES{"Root/BG/btnYes"};
constexpr ChildPath<host::Button> BTN_NO{"Root/BG/btnNo"};
} // namespace

std::span<const ChildControl> RateWindow::ChildControls() const {
    static const ChildControl controls[] = {BTN_YES, BTN_NO};
    return controls;
}

void RateWindow::InitCtrl() {
    btnYes = BTN_YES.Bind(GetGameObject());
    btnNo = BTN_NO.Bind(GetGameObject());
}

void RateWindow::OnYesClick() {
    RateMgr::Instance().ShowRate();
    CloseWindow();
}

void RateWindow::OnNoClick() { CloseWindow(); }

void RateWindow::InitMsg() {
    if (btnYes != nullptr) {
        m_clicks[0] = btnYes->onClick.AddListener([this] { OnYesClick(); });
    }
    if (btnNo != nullptr) {
        m_clicks[1] = btnNo->onClick.AddListener([this] { OnNoClick(); });
    }
}

void RateWindow::ClearMsg() {
    if (btnYes != nullptr) {
        btnYes->onClick.RemoveListener(m_clicks[0]);
    }
    if (btnNo != nullptr) {
        btnNo->onClick.RemoveListener(m_clicks[1]);
    }
}
