// The research window on its shipped template and tables, by real taps: each
// row's badge, buttons, covers and texts follow its upgrade's state; buying,
// the free ad level and the tabs.
#include "MetaWindowFixture.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/ToolMgr.h"
#include "host/ui/Image.h"
#include "host/ui/RecycleList.h"
#include "host/ui/Text.h"
#include "meta/UpgradeInfo.h"
#include "refdata/RefUpgrade.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/UpgradeWindow.h"

#include <functional>

using namespace metawindow;

namespace {

// Drives the research window through taps and compares what its rows draw with the state held by
// UpgradeMgr, CurrencyMgr and LocalSave. Tests that depend on money or a level set it first, open
// the window, find a row through the tab's infoList and read the widgets below it by path.
// Expected prices, names and profit texts come from the same UpgradeInfo the row stands for, so
// they follow the tables instead of repeating them. The helpers here turn an upgrade index into
// its visible row and build the strings to compare.
class UpgradeWindowTest : public MetaWindowTest {
protected:
    static UpgradeInfo *Info(int index) { return UpgradeMgr::Instance().GetInfo(index); }
    // The row showing upgrade `index` in the tab, scrolled into view.
    static host::GameObject *Row(UpgradePanelProxy &tab, int index) {
        // List positions count from 1 while infoList counts from 0, so the entry at i = 0 is cell
        // 1. The row has to be scrolled to and two frames stepped before its cell is asked for.
        for (size_t i = 0; i < tab.infoList.size(); ++i) {
            if (tab.infoList[i]->refUpgrade->Index == index) {
                tab.list->ScrollTo(static_cast<int>(i) + 1);
                Frames(2);
                return tab.list->VisibleCell(static_cast<int>(i) + 1);
            }
        }
        // An index that is not in this tab gives null, so a caller has to pass the tab that holds
        // the upgrade.
        return nullptr;
    }
    static std::string TextAt(host::GameObject *row, const char *path) {
        auto *text = row->Find(path)->GetComponent<host::Text>();
        return text->GetText();
    }
    static std::string ACNum(double v) { return ToolMgr::Instance().ACNum(v, false, 3); }
};

TEST_F(UpgradeWindowTest, EachRowShowsItsUpgradesStateAndPrice) {
    struct Case {
        const char *what;
        int index;
        std::function<void()> setUp;
        bool badge, upgradeButton, greyed, lockCover, adButton;
    };
    // The five flags follow the order of the struct. Upgrade 102 without gold reads: no badge,
    // button shown, greyed, no lock cover, ad button shown. Upgrade 202 without gold is greyed
    // too, but its lock cover goes with a hidden ad button. Levels set by one case stay for the
    // next, so the cases use different upgrades and set gold again where it matters.
    const Case cases[] = {
        {"at its maximum", 101, [] { Info(101)->SetLv(25); }, true, false, true, false, false},
        {"not affordable", 102, [] { CurrencyMgr::Instance().SetGold(0); }, false, true, true, false, true},
        {"affordable", 103, [] { CurrencyMgr::Instance().SetGold(1e9); }, false, true, false, false, false},
        {"of a later world, affordable", 201,
         [] { CurrencyMgr::Instance().SetGold(Info(201)->GetCost() * 2); }, false, true, false, true, false},
        {"of a later world, not affordable", 202, [] { CurrencyMgr::Instance().SetGold(0); }, false, true,
         true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // State is set before the window opens, so the row's first drawing is what gets checked.
        c.setUp();
        UpgradeWindow *win = Open<UpgradeWindow>();
        host::GameObject *row = Row(*win->common, c.index);
        ASSERT_NE(row, nullptr);
        UpgradeInfo *info = Info(c.index);
        EXPECT_EQ(Shows(row->Find("BG/over")), c.badge);
        EXPECT_EQ(Shows(row->Find("BG/Btns/btnUpgrade")), c.upgradeButton);
        // The object's own flag is read here, because a row at its maximum hides the whole button
        // and still expects the grey cover inside it to be switched on.
        EXPECT_EQ(row->Find("BG/Btns/btnUpgrade/unactive")->ActiveSelf(), c.greyed);
        EXPECT_EQ(Shows(row->Find("unactive")), c.lockCover);
        EXPECT_EQ(Shows(row->Find("BG/Btns/btnAds")), c.adButton);
        if (c.adButton) {
            EXPECT_EQ(TextAt(row, "BG/Btns/btnAds/Text"), "level+1");
        }
        EXPECT_EQ(TextAt(row, "BG/txtName"), info->refUpgrade->Name);
        EXPECT_EQ(TextAt(row, "BG/txtLv"), "LV " + std::to_string(info->Lv()));
        EXPECT_EQ(TextAt(row, "BG/Btns/btnUpgrade/txtCount"), ACNum(info->GetCost()));
        EXPECT_EQ(TextAt(row, "BG/txtDesc"), Util::Format(info->refUpgrade->Desc, {info->GetProfitStr(1)}));
        EXPECT_EQ(row->Find("BG/icon")->GetComponent<host::Image>()->Sprite(), info->refUpgrade->Icon);
        // The same window serves the next case, so it is closed and given 30 frames before it is
        // opened again.
        WindowMgr::Instance().CloseWindow<UpgradeWindow>();
        Frames(30);
    }
}

TEST_F(UpgradeWindowTest, ATapOnAnAffordableRowBuysOneLevelAndTheRowRedrawsAtOnce) {
    CurrencyMgr::Instance().SetGold(1e6);
    UpgradeWindow *win = Open<UpgradeWindow>();
    host::GameObject *row = Row(*win->common, 101);
    // Read before the tap: once the level is bought, GetCost gives the price of the next one.
    const double cost = Info(101)->GetCost();
    ASSERT_TRUE(Tap(row->Find("BG/Btns/btnUpgrade")));
    EXPECT_EQ(Info(101)->Lv(), 1);
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::UpgradeLv(101), 0), 1);
    // The cost may have a fraction, and gold is expected to hold the remainder rounded to a whole
    // number.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(1e6 - cost));
    EXPECT_EQ(TextAt(row, "BG/txtLv"), "LV 1");
    EXPECT_EQ(TextAt(row, "BG/Btns/btnUpgrade/txtCount"), ACNum(Info(101)->GetCost()));
    EXPECT_EQ(TextAt(row, "BG/fillBg/Text"), Info(101)->GetProfitStr(0));
    // Level 1 of the 25 that upgrade 101 can reach, so the bar is filled to 0.04.
    EXPECT_FLOAT_EQ(row->Find("BG/fillBg/fill")->GetComponent<host::Image>()->FillAmount(), 1.0f / 25.0f);
}

TEST_F(UpgradeWindowTest, ATapOnAGreyedRowBuysNothing) {
    CurrencyMgr::Instance().SetGold(0);
    UpgradeWindow *win = Open<UpgradeWindow>();
    // The tap itself must land; it is the purchase that has to be refused, not the touch.
    ASSERT_TRUE(Tap(Row(*win->common, 101)->Find("BG/Btns/btnUpgrade")));
    EXPECT_EQ(Info(101)->Lv(), 0);
    // A missing key is stricter than a level of 0: the refused tap must not have written to the
    // save at all.
    EXPECT_FALSE(LocalSave::HasKey(SaveKeys::UpgradeLv(101)));
}

TEST_F(UpgradeWindowTest, TheAdButtonGivesAFreeLevelAfterTheAdOrSaysTheAdIsNotReady) {
    CurrencyMgr::Instance().SetGold(0);
    UpgradeWindow *win = Open<UpgradeWindow>();
    // With no gold, row 102 offers its ad button. The same object is tapped twice, first with no
    // ad ready and then with one.
    host::GameObject *ad = Row(*win->common, 102)->Find("BG/Btns/btnAds");
    ads->SetRewardedReady(false);
    ASSERT_TRUE(Tap(ad));
    Seconds(0.5f);
    EXPECT_EQ(Info(102)->Lv(), 0);
    EXPECT_TRUE(IsOpen(MsgTipWindow::CLASS_NAME));
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->GetText(), "Please wait, AD not ready");
    Seconds(2.5f); // the toast is gone
    ads->SetRewardedReady(true);
    ASSERT_TRUE(Tap(ad));
    Seconds(0.5f);
    EXPECT_EQ(Info(102)->Lv(), 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0.0) << "the ad level is free";
    // Exactly one ad was shown over both taps, so the refused first tap did not count as a
    // showing.
    ASSERT_EQ(ads->RewardedShown().size(), 1u);
    EXPECT_EQ(ads->RewardedShown()[0], "FreeUpgrade");
}

TEST_F(UpgradeWindowTest, TheTabButtonsSwitchTabsAndTheShownTabStaysAsItIs) {
    UpgradeWindow *win = Open<UpgradeWindow>();
    EXPECT_TRUE(Shows(win->common->root));
    EXPECT_FALSE(Shows(win->epic->root));
    // Tapping the title of the tab already shown must leave it shown, not toggle it off.
    ASSERT_TRUE(Tap(win->common->btnTitle));
    EXPECT_TRUE(Shows(win->common->root));
    EXPECT_EQ(win->upgradeType, UpgradeType::Common);
    ASSERT_TRUE(Tap(win->epic->btnTitle));
    EXPECT_EQ(win->upgradeType, UpgradeType::Epic);
    EXPECT_FALSE(Shows(win->common->root));
    ASSERT_TRUE(Shows(win->epic->root));
    host::GameObject *first = win->epic->list->VisibleCell(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextAt(first, "BG/txtName"), "Golden Gears");
    EXPECT_FALSE(Shows(first->Find("BG/Btns/btnAds"))) << "epic rows have no ad level";
}

TEST_F(UpgradeWindowTest, ACurrencyChangeWhileOpenRedrawsTheTabItPaysFor) {
    CurrencyMgr::Instance().SetDiamond(0);
    CurrencyMgr::Instance().SetGold(0);
    UpgradeWindow *win = Open<UpgradeWindow>();
    ASSERT_TRUE(Tap(win->epic->btnTitle));
    host::GameObject *epicRow = Row(*win->epic, 901);
    EXPECT_TRUE(epicRow->Find("BG/Btns/btnUpgrade/unactive")->ActiveSelf());
    // No frame is stepped between this change and the check below, so the redraw has to happen
    // within the currency change itself.
    CurrencyMgr::Instance().SetDiamond(1000);
    EXPECT_FALSE(epicRow->Find("BG/Btns/btnUpgrade/unactive")->ActiveSelf());
    ASSERT_TRUE(Tap(epicRow->Find("BG/Btns/btnUpgrade")));
    EXPECT_EQ(Info(901)->Lv(), 1);
    // The first level of upgrade 901 costs 10 diamonds, which leaves 990.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 1000.0 - 10.0);
}

} // namespace
