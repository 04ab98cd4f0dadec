/*
 * Keeps one MissionView per current mission slot and refreshes them from MissionMgr. Value changes
 * refresh the list directly, while a completed mission first slides its row out and refreshes at
 * the end of the slide. The inAnim flag joins these paths: it holds back refreshes and closing
 * until the slide's callback clears it.
 */
#include "ui/windows/MissionWindow.h"

#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "meta/MissionMgr.h"
#include "ui/ChildControlList.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<> ROW{"Root/BG/missions/mission"};
} // namespace

std::span<const ChildControl> MissionWindow::ChildControls() const {
    static const ChildControl own[] = {BTN_CLOSE, ROW};
    static const ChildControlList list = [] {
        ChildControlList l;
        // The row's paths are relative to the row, so "BG/Text" is listed as
        // "Root/BG/missions/mission/BG/Text".
        l.Add(own).Add(MissionView::Controls(), std::string(ROW.path) + "/");
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<MissionWindow>> MissionWindow::Wires() const {
    static constexpr WindowWire<MissionWindow> wires[] = {
        {SendType::MissionValueChange, &MissionWindow::OnMissionValueChange},
        {SendType::MissionComplete, &MissionWindow::OnMissionComplete},
        {BTN_CLOSE, &MissionWindow::OnCloseClick},
    };
    return wires;
}

void MissionWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    viewPrefab = ROW.Bind(go);
    UiShow::Active(viewPrefab, false);
}

void MissionWindow::OnPreOpen() {
    // A flag left over from an earlier showing would make RefreshList return without drawing.
    inAnim = false;
    RefreshList();
}

void MissionWindow::RefreshList() {
    if (inAnim) {
        return;
    }
    const auto &slots = MissionMgr::Instance().CurMissionList();
    for (size_t i = 0; i < slots.size() && viewPrefab != nullptr; ++i) {
        if (i == viewList.size()) {
            // Views are made on demand and kept. They sit behind unique_ptr because their click
            // handlers capture the view's address, which must not change as the vector grows.
            viewList.push_back(std::make_unique<MissionView>(
                host::GameObject::Instantiate(*viewPrefab, viewPrefab->Parent())));
        }
        viewList[i]->SetData(slots[i].get());
    }
    for (size_t i = slots.size(); i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
}

void MissionWindow::OnMissionComplete(const MsgArgs &args) {
    const int slot = args[0].AsInt();
    for (const auto &view : viewList) {
        if (view->missionInfo != nullptr && view->missionInfo->MissionIndex() == slot) {
            // Set before SlideOut, which may call the callback at once when the row has no
            // background; set afterwards, the flag would stay up.
            inAnim = true;
            view->SlideOut([this] {
                inAnim = false;
                RefreshList();
            });
            return;
        }
    }
    // No row shows this slot, so there is nothing to slide and the list refreshes directly.
    RefreshList();
}

void MissionWindow::OnMissionValueChange(const MsgArgs &) { RefreshList(); }

void MissionWindow::OnCloseClick() {
    if (!inAnim) {
        CloseWindow();
    }
}
