// The meta windows over damaged tables and saves: a missing record, a price
// that is not a number, an empty list. Each window opens, shows what it can,
// says what is wrong once however often it redraws, and nothing crashes.
#include "MetaWindowFixture.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/ui/RecycleList.h"
#include "host/ui/Text.h"
#include "meta/UpgradeInfo.h"
#include "ui/windows/CEOWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/UpgradeWindow.h"

#include <functional>

using namespace metawindow;

namespace {

// Runs the upgrade, CEO, shop, mission and spin windows over tables that are broken or have no
// rows, and reads back what they show. A test first calls Damage to swap a table and rebuild the
// managers, or empties the live mission slots instead. It then opens the window through
// OpenTwiceWithRedraws, which returns the window of the second opening for the checks. The damage
// has to be done before the window opens. Log counts are taken at the end, so they cover both
// openings and the redraws between them.
class DamagedWindowDataTest : public MetaWindowTest {
protected:
    // Reloads one table and brings the managers up again over it.
    template <class T> static void Damage(const std::string &text) {
        // The table goes in before InitManagers, so the managers come up over the damaged rows
        // rather than the earlier ones.
        LoadTable<T>(text);
        InitManagers();
    }
    // Opens, redraws through a few currency changes, closes and opens again.
    template <class W> static W *OpenTwiceWithRedraws() {
        Open<W>();
        // Both currencies get the same amount, so a price in either one is redrawn from too poor
        // to rich. The loop ends at 1e12, the diamond balance the research test expects to find
        // untouched.
        for (double v : {0.0, 1e6, 1e12}) {
            CurrencyMgr::Instance().SetGold(v);
            CurrencyMgr::Instance().SetDiamond(v);
        }
        WindowMgr::Instance().CloseWindow<W>();
        // Gives the close 30 frames to play out before the same window is opened again.
        Frames(30);
        return Open<W>();
    }
    static std::string TextAt(host::GameObject *row, const char *path) {
        // Nothing is checked for null on the way, so the path must exist in the row and end at an
        // object with a Text.
        return row->Find(path)->GetComponent<host::Text>()->GetText();
    }
};

TEST_F(DamagedWindowDataTest, ResearchRowsWithoutAPriceShowADashStayGreyedAndLogOnce) {
    // Row 101 is the sound one to compare with. Row 150 names world 555, row 901 has a growth rate
    // of 1e999, which is beyond the range of a double, and row 902 allows 0 levels.
    Damage<RefUpgrade>(
        "u\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "101\t100\tCommon\tGood\tresearch_belt\tBelts {0}\t50\t0.1\tConveyorSpeed\t25\t1.2\n"
        "150\t555\tCommon\tNo world\tresearch_belt\tBelts {0}\t50\t0.1\tConveyorSpeed\t25\t1.2\n"
        "901\t0\tEpic\tNot a number\tresearch_belt\tBelts {0}\t10\t0.05\tConveyorSpeed\t10\t1e999\n"
        "902\t0\tEpic\tNo levels\tresearch_price\tItems {0}\t10\t0.05\tProductPrice\t0\t5\n");
    UpgradeInfo *nan = UpgradeMgr::Instance().GetInfo(901);
    ASSERT_TRUE(std::isnan(nan->GetCost())) << "the damage this test is about";
    UpgradeWindow *win = OpenTwiceWithRedraws<UpgradeWindow>();
    // Cells are asked for from 1 here: research 901, the first Epic row, is read from cell 1 and
    // 902 from cell 2.
    host::GameObject *good = win->common->list->VisibleCell(1);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(TextAt(good, "BG/txtName"), "Good");
    win->ChangeUpgradeType(UpgradeType::Epic);
    // The Epic list gets two frames after the switch before its cells are read.
    Frames(2);
    host::GameObject *nanRow = win->epic->list->VisibleCell(1);
    host::GameObject *noLevels = win->epic->list->VisibleCell(2);
    ASSERT_NE(nanRow, nullptr);
    ASSERT_NE(noLevels, nullptr);
    EXPECT_EQ(TextAt(nanRow, "BG/Btns/btnUpgrade/txtCount"), "-");
    EXPECT_TRUE(nanRow->Find("BG/Btns/btnUpgrade/unactive")->ActiveSelf());
    // The tap must land although the row is greyed, so the checks below test the refusal to buy
    // and not a missed tap. With 1e12 diamonds in hand, lack of money can't be the reason for it.
    ASSERT_TRUE(Tap(nanRow->Find("BG/Btns/btnUpgrade")));
    EXPECT_EQ(nan->Lv(), 0) << "a level without a price is never bought";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 1e12);
    // One line is expected after two openings, the currency changes, the switch of kind and the
    // tap.
    EXPECT_EQ(CountText(log, "UpgradeView: research 901 has no valid price"), 1u);
    EXPECT_EQ(TextAt(noLevels, "BG/txtName"), "No levels");
}

TEST_F(DamagedWindowDataTest, EmptyTablesGiveEmptyWindowsThatStillOpenAndClose) {
    // A case pairs the damage with the look at the window, so the loop below can run them in order
    // under the case's name.
    struct Case {
        const char *what;
        std::function<void()> damage;
        std::function<void()> look;
    };
    const Case cases[] = {
        {"no research of a kind",
         [] {
             // The one row left is Epic, so the Common list must be empty while the Epic list
             // still shows its single row.
             Damage<RefUpgrade>(
                 "u\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
                 "GrindRate\n"
                 "901\t0\tEpic\tE\tresearch_belt\tB {0}\t10\t0.05\tConveyorSpeed\t10\t5\n");
         },
         [] {
             UpgradeWindow *win = OpenTwiceWithRedraws<UpgradeWindow>();
             EXPECT_EQ(win->common->list->Count(), 0);
             EXPECT_EQ(win->epic->list->Count(), 1);
         }},
        {"no CEOs",
         [] {
             Damage<RefCEO>(
                 "c\nIndex\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\n");
         },
         [] {
             CEOWindow *win = OpenTwiceWithRedraws<CEOWindow>();
             EXPECT_TRUE(win->viewList.empty());
             EXPECT_FALSE(Shows(win->hire)) << "nobody to hire";
             // The handler is called directly because the hire button is hidden and can't be
             // tapped. No check follows: coming back without a crash is the result wanted.
             win->OnHireClick();
         }},
        {"no shop rows", [] { Damage<RefShop>("s\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"); },
         [] {
             ShopWindow *win = OpenTwiceWithRedraws<ShopWindow>();
             EXPECT_TRUE(win->timeWarpGroup->viewList.empty());
             EXPECT_TRUE(win->boostGroup->viewList.empty());
         }},
        {"every mission slot empty",
         [] {
             // No table is reloaded here. The slots stay in the manager's list and only their type
             // becomes Null, so the window meets slots without a mission rather than a shorter
             // list.
             for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
                 slot->SetMissionType(MissionType::Null);
             }
         },
         [] {
             MissionWindow *win = OpenTwiceWithRedraws<MissionWindow>();
             for (const auto &view : win->viewList) {
                 EXPECT_FALSE(Shows(view->ItemGO));
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        c.look();
        TearDown();
    }
}

// An empty wheel: every slice hidden, and a spin tap plays no ad for nothing.
TEST_F(DamagedWindowDataTest, AWheelWithoutSlicesHidesThemAndSpinsNot) {
    // The table has its header but no rows, so the wheel has nothing to draw from.
    Damage<RefSpin>("s\nIndex\tRewardType\tValue\tProbability\n");
    SpinWindow *win = OpenTwiceWithRedraws<SpinWindow>();
    for (const auto &view : win->viewList) {
        EXPECT_FALSE(Shows(view->ItemGO));
    }
    // Two taps, both of which must land, show that the message about the empty wheel is logged
    // once and not per tap.
    ASSERT_TRUE(Tap(win->btnSpin));
    ASSERT_TRUE(Tap(win->btnSpin));
    // Half a second leaves time for a spin or an ad to start, so the checks below would catch one
    // that begins late.
    Seconds(0.5f);
    EXPECT_FALSE(win->Turning());
    EXPECT_TRUE(ads->RewardedShown().empty());
    EXPECT_EQ(CountText(log, "SpinWindow: the wheel has no slices"), 1u);
}

} // namespace
