/*
 * Runs the main screen by passing its life cycle on to three panel controllers. InitCtrl binds the
 * panel roots and builds the controllers; it must run before the open, close and update handlers,
 * which call the controllers without a null check. Whether the panel buttons show hangs on one
 * flag, isShowBtn, which ShowBtn tries to raise at each opening and at each FloorUnlock message
 * until there is income.
 */
#include "ui/windows/MainWindow.h"

#include "economy/FactoryMgr.h"
#include "framework/SoundMgr.h"
#include "host/scene/GameObject.h"
#include "ui/ChildPath.h"
#include "ui/panels/BottomPanelProxy.h"
#include "ui/panels/FlyRewardProxy.h"
#include "ui/panels/TopPanelProxy.h"

namespace {
constexpr ChildPath<> TOP{"Root/Top"};
constexpr ChildPath<> BOTTOM{"Root/Bottom"};
constexpr ChildPath<> FLY_REWARD{"Root/FlyReward"};
} // namespace

std::span<const ChildControl> MainWindow::ChildControls() const {
    static const ChildControl controls[] = {TOP, BOTTOM, FLY_REWARD};
    return controls;
}

MainWindow::MainWindow() = default;
// Written out because the unique_ptr members cannot be copied. Besides the base, just the latch
// carries over; the controllers stay null until InitCtrl.
MainWindow::MainWindow(const MainWindow &other) : BaseWindowWrapper(other), isShowBtn(other.isShowBtn) {}
// Defined here, where the panel headers are included, because unique_ptr needs the complete panel
// types to delete them.
MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    topRoot = TOP.Bind(go);
    bottomRoot = BOTTOM.Bind(go);
    flyRewardRoot = FLY_REWARD.Bind(go);
    // The controllers take their root in the constructor, so the three Bind calls must come first.
    flyRewardProxy = std::make_unique<FlyRewardProxy>(flyRewardRoot);
    topPanelProxy = std::make_unique<TopPanelProxy>(topRoot);
    bottomPanelProxy = std::make_unique<BottomPanelProxy>(bottomRoot);
}

void MainWindow::OnPreOpen() { ShowBtn(); }

// The latch: hidden while there is no income, revealed for good by the first
// open or floor unlock after income starts.
void MainWindow::ShowBtn() {
    if (isShowBtn) {
        return;
    }
    isShowBtn = FactoryMgr::Instance().HasIncome();
    // Passed on even when false, which keeps the buttons hidden until income starts.
    topPanelProxy->ShowBtn(isShowBtn);
    bottomPanelProxy->ShowBtn(isShowBtn);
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
    topPanelProxy->OnOpen();
    bottomPanelProxy->OnOpen();
    flyRewardProxy->OnOpen();
}

void MainWindow::OnClose() {
    topPanelProxy->OnClose();
    bottomPanelProxy->OnClose();
    flyRewardProxy->OnClose();
    BaseWindow::OnClose();
}

void MainWindow::OnUpdate(float deltaTime) {
    flyRewardProxy->Update();
    topPanelProxy->Update(deltaTime);
}
