// The prestige and new-floor windows in the real game: the prestige texts and
// badge by stage and the prestige for an ad; the new floor's animal models,
// reused per product, and the interstitial rule on OK.
#include "GameScreenFixture.h"
#include "economy/FloorInfo.h"
#include "host/scene/Layers.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/windows/NewFloorWindow.h"
#include "ui/windows/ResetFloorWindow.h"

namespace {

// Plays the prestige window and the new-floor window in the running game and checks the floor, the
// ads and the models afterwards. FloorOf finds the floor, the window is opened, and SetData then
// hands the floor over. Taps go to the window's real buttons, and the game is run on so that ad
// rewards and closing can finish. Floors, windows and ad counts carry over between the cases of
// one test, so cases set the state they depend on or compare with a count taken before.
class FloorWindowsTest : public GameScreenTest {
protected:
    static FloorInfo *FloorOf(int floorID) {
        // Each factory holds ten floors, numbered on from the one before: floor 10 gives 9 / 10 +
        // 1 = 1, and floor 11 gives 10 / 10 + 1 = 2.
        const int factory = (floorID - 1) / 10 + 1;
        return FactoryMgr::Instance().GetFacotryInfoFromID(factory)->GetFloorInfoFromID(floorID);
    }
    // The factory view manager's order: open first, then hand over the floor.
    NewFloorWindow *ShowNewFloor(int floorID) {
        WindowMgr::Instance().OpenWindow<NewFloorWindow>();
        NewFloorWindow *win = NewFloorWindow::Instance();
        // SetData comes after the opening but before any frame is run, so the open animation plays
        // with the floor already set.
        win->SetData(FloorOf(floorID));
        Run(0.5f);
        return win;
    }
    static std::vector<host::Transform *> ShownModels(const NewFloorWindow &win) {
        std::vector<host::Transform *> shown;
        // chickenList also holds models made for earlier floors, which are hidden rather than
        // removed, so the active flag tells which one is on show.
        for (host::Transform *m : win.chickenList) {
            if (m->GetGameObject()->ActiveSelf()) {
                shown.push_back(m);
            }
        }
        return shown;
    }
};

TEST_F(FloorWindowsTest, PrestigeTextsAndBadgeFollowTheStage) {
    struct Case {
        int stage;
        const char *cur, *next, *profit, *badge;
    };
    // The badge carries the number of the next stage. The profit is the gain over the plain
    // income: doubling with each stage, factors of 2, 4 and 8 read as + 100%, + 300% and + 700%.
    const Case cases[] = {
        {0, "Stage 0 - MAX", "Stage 1", "Profit + 100%", "ranking1"},
        {1, "Stage 1 - MAX", "Stage 2", "Profit + 300%", "ranking2"},
        {2, "Stage 2 - MAX", "Stage 3", "Profit + 700%", "ranking3"},
    };
    FloorInfo *floor = FloorOf(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        floor->SetPrestigeLv(c.stage);
        // The window isn't closed between cases, so SetData has to replace all that the stage
        // before left in it.
        WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
        ResetFloorWindow *win = ResetFloorWindow::Instance();
        win->SetData(floor);
        EXPECT_EQ(win->txtCurStage->GetText(), c.cur);
        EXPECT_EQ(win->txtNextStage->GetText(), c.next);
        EXPECT_EQ(win->txtProfit->GetText(), c.profit);
        EXPECT_EQ(win->imgIcon->Sprite(), c.badge);
    }
}

TEST(PrestigeProfitText, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(ResetFloorWindow::ProfitText(2.0), "Profit + 100%");
    // 1.125 is exact in binary, so the gain is a true half, 12.5, and must become 13; rounding
    // halves to even would give 12. The next value gains 0.49%, which goes down to 0.
    EXPECT_EQ(ResetFloorWindow::ProfitText(1.125), "Profit + 13%");
    EXPECT_EQ(ResetFloorWindow::ProfitText(1.0049), "Profit + 0%");
}

TEST_F(FloorWindowsTest, PrestigeNeedsAWatchedAd) {
    FloorInfo *floor = FloorOf(1);
    floor->SetLevel(25);
    floor->State = FloorState::Unlock;
    struct Case {
        bool ready, succeeds;
        int stageAfter;
        bool open;
    };
    // The two failing cases come first and must leave the floor at stage 0 with the window open.
    // The success comes last because it raises the stage the other two expect. In the first case
    // the reward would succeed, so the ad not being ready is what stops it.
    for (const Case c :
         {Case{false, true, 0, true}, Case{true, false, 0, true}, Case{true, true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.ready << c.succeeds);
        ads->SetRewardedReady(c.ready);
        ads->SetRewardSucceeds(c.succeeds);
        WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
        ResetFloorWindow::Instance()->SetData(floor);
        Run(0.5f);
        ASSERT_TRUE(Tap("ResetFloorWindow", "Root/BG/Buttons/btnAD"));
        Run(0.5f);
        EXPECT_EQ(floor->PrestigeLv(), c.stageAfter);
        EXPECT_EQ(WindowMgr::Instance().IsOpen("ResetFloorWindow"), c.open);
    }
    EXPECT_EQ(ads->RewardedShown().back(), "Prestige");
}

// A second tap on the ad button before the first ad's reward arrives plays a second ad; the floor
// still climbs one stage, and a floor on its last stage never climbs past it (the save would not
// load the stage again).
TEST_F(FloorWindowsTest, TwoQuickTapsOnThePrestigeAdClimbOneStage) {
    struct Case {
        int floorID, stageBefore, stageAfter;
    };
    // From stage 2, two rewards that both counted would end at 4 instead of 3. Floor 3 is used
    // twice, so its stage is set anew for each case.
    for (const Case c : {Case{3, 0, 1}, Case{3, 2, 3}, Case{1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floorID << " stage " << c.stageBefore);
        FloorInfo *floor = FloorOf(c.floorID);
        floor->SetPrestigeLv(c.stageBefore);
        // A climb puts the floor back to level 1, as checked below, so the level has to be raised
        // again for each case.
        floor->SetLevel(25);
        floor->State = FloorState::Unlock;
        WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
        ResetFloorWindow::Instance()->SetData(floor);
        Run(0.5f);
        ASSERT_TRUE(Tap("ResetFloorWindow", "Root/BG/Buttons/btnAD"));
        // Tap runs a single frame, so this second tap comes one thirtieth of a second after the
        // first, while the first reward is still on its way.
        ASSERT_TRUE(Tap("ResetFloorWindow", "Root/BG/Buttons/btnAD")) << "still open: the reward comes later";
        Run(0.5f);
        EXPECT_EQ(floor->PrestigeLv(), c.stageAfter);
        EXPECT_EQ(floor->Level(), 1);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("ResetFloorWindow"));
        Run(0.5f);
    }
    // Counted over all three cases: the surplus reward must be dropped without an error in the
    // log.
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

TEST_F(FloorWindowsTest, OneAnimalModelPerProductIsMadeOnTheUiLayerAndReused) {
    NewFloorWindow *win = ShowNewFloor(1);
    ASSERT_EQ(win->chickenList.size(), 1u);
    // Kept for the rest of the test: the later openings are compared with this very object to tell
    // reuse from a new copy.
    host::GameObject *first = win->chickenList[0]->GetGameObject();
    EXPECT_EQ(first->Name(), "Model_1(Clone)");
    EXPECT_EQ(first->Layer(), host::Layers::UI);
    EXPECT_TRUE(first->IsChildOf(Find("NewFloorWindow", "Root/Model")));
    ASSERT_NE(win->anim, nullptr);
    EXPECT_TRUE(win->anim->GetBool("IsIdle")) << "the open animation ends after SetData";
    ASSERT_TRUE(Tap("NewFloorWindow", "Root/btnOK"));
    Run(0.5f);

    win = ShowNewFloor(11); // the second factory's first floor: the same product
    EXPECT_EQ(win->chickenList.size(), 1u) << "reused";
    // Comparing the whole list checks two things at once: the model is the same object, and no
    // other is shown beside it.
    EXPECT_EQ(ShownModels(*win), std::vector<host::Transform *>{&first->GetTransform()});
    ASSERT_TRUE(Tap("NewFloorWindow", "Root/btnOK"));
    Run(0.5f);

    win = ShowNewFloor(2); // a new product
    // A model for a new product is added at the end, so the first product's model keeps index 0
    // and is merely hidden.
    ASSERT_EQ(win->chickenList.size(), 2u);
    EXPECT_EQ(ShownModels(*win), std::vector<host::Transform *>{win->chickenList[1]});
    EXPECT_EQ(win->chickenList[1]->GetGameObject()->Name(), "Model_2(Clone)");
    EXPECT_FALSE(first->ActiveSelf());
}

// The animal rests (IsIdle) once the window is shown.
TEST_F(FloorWindowsTest, TheShownAnimalIsSetIdleWhenTheWindowHasOpened) {
    NewFloorWindow *win = ShowNewFloor(1);
    ASSERT_TRUE(Tap("NewFloorWindow", "Root/btnOK"));
    Run(0.5f);
    ASSERT_NE(win->anim, nullptr);
    // The first opening has already left IsIdle true. Clearing it by hand makes the check below
    // depend on the second opening setting it again.
    win->anim->SetBool("IsIdle", false);
    ShowNewFloor(1);
    EXPECT_TRUE(win->anim->GetBool("IsIdle"));
}

TEST_F(FloorWindowsTest, OkShowsAnInterstitialOnlyAfterTheFirstFloorAndNotAfterAnAdUnlock) {
    // With no waiting time between interstitials, the floor and the way it was unlocked decide
    // alone; otherwise the ad of one case could hold back the next.
    AdManager::Instance().SetInterstitialIntervalTime(0);
    struct Case {
        int floorID;
        bool adUnlock;
        int interstitials;
    };
    // Floor 2 appears twice with a different flag, so the flag alone accounts for the change from
    // one ad to none.
    const Case cases[] = {{1, false, 0}, {2, false, 1}, {2, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorID << (c.adUnlock ? " ad" : ""));
        FloorOf(c.floorID)->IsAdUnlock = c.adUnlock;
        NewFloorWindow *win = ShowNewFloor(c.floorID);
        // The provider's count runs on through the cases, so the difference is compared: the last
        // case starts at 1 and must still be at 1.
        const int before = ads->InterstitialsShown();
        ASSERT_TRUE(Tap("NewFloorWindow", "Root/btnOK"));
        Run(0.5f);
        EXPECT_EQ(ads->InterstitialsShown() - before, c.interstitials);
        // The window object outlives its closing and can still be read, but it must have let go of
        // the floor.
        EXPECT_EQ(win->floorInfo, nullptr);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewFloorWindow"));
    }
}

TEST_F(FloorWindowsTest, ANullFloorIsLoggedAndTheWindowKeepsItsContent) {
    NewFloorWindow *win = ShowNewFloor(2);
    // Floor 2 is already on show, so a null floor must leave both its number and its model in
    // place.
    win->SetData(nullptr);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "FloorInfo is null!"));
    EXPECT_EQ(win->FloorID, 2);
    EXPECT_EQ(ShownModels(*win).size(), 1u);
}

} // namespace
