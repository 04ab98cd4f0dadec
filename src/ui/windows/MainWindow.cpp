#include "ui/windows/MainWindow.h"

#include "economy/FactoryMgr.h"
#include "framework/SoundMgr.h"
#include "host/scene/GameObject.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<> TOP{"Root/Top"};
constexpr ChildPath<> BOTTOM{"Root/Bottom"};
constexpr ChildPath<> FLY_REWARD{"Root/FlyReward"};
} // namespace

std::span<const ChildControl> MainWindow::ChildControls() const {
    static const ChildControl controls[] = {TOP, BOTTOM, FLY_REWARD};
    return controls;
}

void MainWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    topRoot = TOP.Bind(go);
    bottomRoot = BOTTOM.Bind(go);
    flyRewardRoot = FLY_REWARD.Bind(go);
}

void MainWindow::OnPreOpen() { ShowBtn(); }

// The latch: hidden while there is no income, revealed for good by the first
// open or floor unlock after income starts.
void MainWindow::ShowBtn() {
    if (isShowBtn) {
        return;
    }
    isShowBtn = FactoryMgr::Instance().HasIncome();
}

std::span<const WindowWire<MainWindow>> MainWindow::Wires() const {
    static constexpr WindowWire<MainWindow> wires[] = {{SendType::FloorUnlock, &MainWindow::OnFloorUnlock}};
    return wires;
}

void MainWindow::OnFloorUnlock(const MsgArgs &) { ShowBtn(); }

void MainWindow::OnOpen() {
    // The main screen's music loop (it plays only while the music switch is on).
    if (SoundMgr::HasInstance()) {
        SoundMgr::Instance().PlayMusic(MAIN_MUSIC);
    }
}

void MainWindow::OnClose() { BaseWindow::OnClose(); }

void MainWindow::OnUpdate(float) {}
