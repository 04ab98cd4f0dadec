// The main screen's button latch on its shipped template: hidden while there
// is no income, revealed by the first open or FloorUnlock after income starts,
// and never hidden again.
#include "ui/windows/MainWindow.h"
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "economy/EconomyFixture.h"
#include "economy/FloorInfo.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

using namespace economytest;

namespace {

class MainWindowTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        RegisterGameTypes();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        InitManagers();
        main = MainWindow::Instance();
        ASSERT_NE(main, nullptr);
    }
    void Frames(int n) { StepUiFrames(n); }
    void Open() {
        WindowMgr::Instance().OpenWindow<MainWindow>();
        Frames(60);
    }
    void Close() {
        WindowMgr::Instance().CloseWindow<MainWindow>();
        Frames(60);
    }
    // Sets the first floor's level without any floor message, then the income figures.
    static void SetFirstFloorLevel(int level) {
        FloorInfo *floor = Floor(1);
        floor->SetLevel(level);
        floor->State = level > 0 ? FloorState::Unlock : FloorState::Lock;
        floor->RefreshData();
        Factory(1)->RefreshSecondIncome();
        FactoryMgr::Instance().RefreshTotalPerSecondIncome();
    }
    MainWindow *main = nullptr;
};

} // namespace

TEST_F(MainWindowTest, NoIncomeKeepsButtonsHiddenTheFirstUnlockAfterIncomeRevealsThemForGood) {
    Open();
    EXPECT_FALSE(main->isShowBtn);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_FALSE(main->isShowBtn) << "still no income";

    SetFirstFloorLevel(1);
    ASSERT_TRUE(FactoryMgr::Instance().HasIncome());
    EXPECT_FALSE(main->isShowBtn) << "income alone does not reveal them";
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_TRUE(main->isShowBtn);

    // Later messages and reopening keep them, even with the income gone again.
    SetFirstFloorLevel(0);
    ASSERT_FALSE(FactoryMgr::Instance().HasIncome());
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_TRUE(main->isShowBtn);
    Close();
    Open();
    EXPECT_TRUE(main->isShowBtn);
}

TEST_F(MainWindowTest, OpeningWithIncomeRevealsAndAClosedScreenHearsNoUnlock) {
    Open();
    Close();
    SetFirstFloorLevel(1);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_FALSE(main->isShowBtn) << "closed: not listening";
    Open();
    EXPECT_TRUE(main->isShowBtn) << "the open itself checks";
}
