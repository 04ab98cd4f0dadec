/*
 * Asks for a rating and closes on either answer; only yes first calls RateMgr. The same two path
 * constants feed the control list, the click table and the pointers bound in InitCtrl, so a child
 * renamed in the template needs its path changed in one place.
 */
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

std::span<const WindowWire<RateWindow>> RateWindow::Wires() const {
    static constexpr WindowWire<RateWindow> wires[] = {
        {BTN_YES, &RateWindow::OnYesClick},
        {BTN_NO, &RateWindow::OnNoClick},
    };
    return wires;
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
