// The new-world window (points, requirement text, the covered enter button)
// and the bonus window's speed-up and automatic-collection offers.
#include "GameScreenFixture.h"
#include "economy/EconomyFixture.h"
#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/NewWorldPoint.h"
#include "ui/windows/NewWorldWindow.h"

using economytest::BusRecorder;

namespace {

constexpr const char *NEW_WORLD = "NewWorldWindow";

class WorldAndBonusWindowsTest : public GameScreenTest {
protected:
    // Sets level and state directly, so nothing is paid and no countdown has to run. When a window
    // is already open, the test sends RefreshNewWorld afterwards to have it count again.
    static void BuildEveryFloor(int factoryID) {
        for (const auto &floor : FactoryMgr::Instance().GetFacotryInfoFromID(factoryID)->FloorDic()) {
            floor->SetLevel(1);
            floor->State = FloorState::Unlock;
        }
    }
    // A point counts only when its item and its yes image are both active. ActiveSelf reads one
    // object's own flag, so a mark left on under a hidden item would otherwise be counted.
    static int Marked(const NewWorldWindow &win) {
        int n = 0;
        for (const auto &p : win.pointList) {
            n += p->ItemGO->ActiveSelf() && p->imgYes->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Hidden points stay in pointList, so its size can't tell how many the player sees.
    static int Shown(const NewWorldWindow &win) {
        int n = 0;
        for (const auto &p : win.pointList) {
            n += p->ItemGO->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(WorldAndBonusWindowsTest, TwoOfThreeFactoriesCompleteKeepTheDoorShutUntilTheThirdCompletes) {
    BuildEveryFloor(1);
    BuildEveryFloor(2);
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    Run(0.5f);
    NewWorldWindow *win = NewWorldWindow::Instance();
    // The counts below rest on this: with three points and factories 1 and 2 built, two are marked
    // and the door stays shut.
    ASSERT_EQ(FactoryMgr::Instance().GetPointCount(), 3);
    EXPECT_EQ(Shown(*win), 3);
    EXPECT_EQ(Marked(*win), 2);
    EXPECT_EQ(win->txtDesc->GetText(), "COMPLETE 3 FACTORIES\nTO ENTER\nDAIRY FARM!");
    EXPECT_TRUE(win->imgUnActive->GetGameObject()->ActiveSelf());
    const int world = FactoryMgr::Instance().CurWorldID();
    // One recorder spans both taps, so its count is a running total: 0 after the refused tap, 1
    // after the accepted one.
    BusRecorder bus{SendType::HidePortal};
    // The tap must succeed even with the cover showing. The refusal is judged by its effects: no
    // HidePortal, the same world and a window still open.
    ASSERT_TRUE(Tap(NEW_WORLD, "Root/TopBG/btnEnter"));
    EXPECT_EQ(bus.Count(SendType::HidePortal), 0u);
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), world);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen(NEW_WORLD));

    BuildEveryFloor(3);
    // No frame runs before the next checks, so the open window has to go from two marks to three
    // within SendMsg.
    Send::SendMsg(SendType::RefreshNewWorld);
    EXPECT_EQ(Marked(*win), 3);
    EXPECT_FALSE(win->imgUnActive->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Tap(NEW_WORLD, "Root/TopBG/btnEnter"));
    EXPECT_EQ(bus.Count(SendType::HidePortal), 1u);
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), world + 1);
    Run(0.5f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(NEW_WORLD));
}

// The cloned points are kept; a world that needs fewer hides the rest.
TEST_F(WorldAndBonusWindowsTest, PointsAreReusedAndSurplusPointsHide) {
    NewWorldWindow *win = NewWorldWindow::Instance();
    win->RefreshPoint();
    ASSERT_EQ(win->pointList.size(), 3u);
    // Kept to compare identity, since the size would also be three if the points were replaced by
    // new clones.
    NewWorldPoint *first = win->pointList[0].get();
    win->RefreshPoint();
    EXPECT_EQ(win->pointList.size(), 3u);
    EXPECT_EQ(win->pointList[0].get(), first);
    // Hides one point by hand, leaving two of three, so the next RefreshPoint must show it again.
    win->pointList.back()->Clear();
    EXPECT_EQ(Shown(*win), 2);
    win->RefreshPoint();
    EXPECT_EQ(Shown(*win), 3);
    EXPECT_FALSE(win->pointPrefab->GetGameObject()->ActiveSelf()) << "the template point stays hidden";
}

TEST_F(WorldAndBonusWindowsTest, BonusWindowDescribesEachKindAndGrantsTheTimedOnesOnlyAfterTheAd) {
    struct Case {
        FlyRewardType type;
        const char *title, *desc, *icon, *button;
        SendType granted;
    };
    const Case cases[] = {
        {FlyRewardType::Boost, "Boost", "SPEED UP YOUR PRODUCTION FOR 5 MIN!", "energy", "Root/BG/btnBoost",
         SendType::OpenBoost},
        {FlyRewardType::AutoCollect, "Auto Collect", "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!", "Bonus_5B",
         "Root/BG/btnAutoCollect", SendType::OpenAutoCollect},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        FlyRewardWindow *win = FlyRewardWindow::Instance();
        // Made anew for each case and kept through both openings, so a final count of 1 can only
        // come from the second one.
        BusRecorder bus{c.granted};
        // Closing forfeits it.
        win->OpenWindow(c.type, 0);
        Run(0.6f);
        EXPECT_EQ(win->txtTitle->GetText(), c.title);
        EXPECT_EQ(win->txtDesc->GetText(), c.desc);
        EXPECT_EQ(win->imgIcon->Sprite(), c.icon);
        EXPECT_FALSE(win->txtReward->GetGameObject()->ActiveSelf());
        // Checks both ways: for Boost, btnBoost must be active and the other two inactive.
        for (host::Button *b : {win->btnCollect, win->btnBoost, win->btnAutoCollect}) {
            EXPECT_EQ(b->GetGameObject()->ActiveSelf(),
                      b->GetGameObject() == Find("FlyRewardWindow", c.button));
        }
        ASSERT_TRUE(Tap("FlyRewardWindow", "Root/BG/btnClose"));
        Run(0.5f);
        EXPECT_EQ(bus.Count(c.granted), 0u);
        // The ad grants it once.
        win->OpenWindow(c.type, 0);
        Run(0.6f);
        ASSERT_TRUE(Tap("FlyRewardWindow", c.button));
        Run(0.5f);
        EXPECT_EQ(bus.Count(c.granted), 1u);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    }
}

// The panel scales in after the window's own open animation.
TEST_F(WorldAndBonusWindowsTest, BonusPanelStartsAtScaleZeroAndGrowsToFullSize) {
    FlyRewardWindow *win = FlyRewardWindow::Instance();
    win->OpenWindow(FlyRewardType::Coin, 10);
    // Checked before any frame runs, so OpenWindow itself must set the zero scale.
    EXPECT_EQ(win->bg->LocalScale(), glm::vec3(0.0f));
    Run(1.0f);
    // The comparison is exact, so the growth must end on 1 and not merely near it.
    EXPECT_EQ(win->bg->LocalScale(), glm::vec3(1.0f));
}

} // namespace
