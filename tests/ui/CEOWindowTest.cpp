// The CEO window and the CEO upgrade window on their shipped templates, by
// real taps: the hire section's price and the first free hire, the rows'
// levels, covers and buttons, the level-5 state and the skill lines.
#include "MetaWindowFixture.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/ui/Text.h"
#include "meta/CEOInfo.h"
#include "ui/windows/CEOUpgradeWindow.h"
#include "ui/windows/CEOWindow.h"
#include "ui/windows/MsgTipWindow.h"

using namespace metawindow;

namespace {

// Opens the CEO list and the upgrade window over the live CEOMgr and checks what a tap does to the
// CEO's level, the diamond wallet and the redrawn texts. Levels set by hand are set before a
// window opens; later changes come from taps. RowOf matches a row to its CEO by comparing info
// pointers, and the tests call it again after a change. A derived fixture loads small tables to
// check the exact skill lines.
class CEOWindowTest : public MetaWindowTest {
protected:
    static CEOInfo *Ceo(int index) { return CEOMgr::Instance().GetInfo(index); }
    static CEOView &RowOf(CEOWindow *win, int index) {
        for (auto &view : win->viewList) {
            if (view->ceoInfo == Ceo(index)) {
                return *view;
            }
        }
        // A reference cannot be null, so a miss records a failure and hands back the first row to
        // let the test go on; that needs at least one row.
        ADD_FAILURE() << "no row for CEO " << index;
        return *win->viewList.front();
    }
    static std::string ToastText() { return MsgTipWindow::Instance()->txtTitle->GetText(); }
};

TEST_F(CEOWindowTest, TheFirstHireIsFreeGivesTheFirstCEOAndTheListRedrawsWithIt) {
    // With an empty wallet the first hire can succeed only if it is really free, and the second,
    // at 20, has to be refused.
    CurrencyMgr::Instance().SetDiamond(0);
    CEOWindow *win = Open<CEOWindow>();
    ASSERT_EQ(win->viewList.size(), CEOMgr::Instance().InfoList().size());
    EXPECT_EQ(win->txtHireCost->GetText(), "Free");
    EXPECT_TRUE(Shows(RowOf(win, 1).imgLock));
    ASSERT_TRUE(Tap(win->btnHire));
    EXPECT_EQ(Ceo(1)->Lv(), 1);
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::CEOLv(1), 0), 1);
    CEOView &row = RowOf(win, 1);
    EXPECT_FALSE(Shows(row.imgLock));
    EXPECT_EQ(row.txtLv->GetText(), "Lv 1");
    EXPECT_TRUE(Shows(row.btnUpgrade));
    EXPECT_EQ(row.txtCost->GetText(), "8") << "Cost + 2 x Lv - 2";
    EXPECT_EQ(win->txtHireCost->GetText(), "20");
    // The button still takes the tap when the wallet is too small; the refusal shows in the
    // unchanged hire count and the toast.
    ASSERT_TRUE(Tap(win->btnHire));
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 1) << "a hire without the diamonds does nothing";
    EXPECT_EQ(ToastText(), "Not much diamonds");
}

TEST_F(CEOWindowTest, WithEveryCEOHiredTheHireSectionIsGone) {
    // A CEO counts as hired from level 1, so this leaves nobody to hire without going through the
    // hire button.
    for (const auto &info : CEOMgr::Instance().InfoList()) {
        info->SetLv(1);
    }
    CEOWindow *win = Open<CEOWindow>();
    EXPECT_FALSE(Shows(win->hire));
    for (const auto &view : win->viewList) {
        EXPECT_FALSE(Shows(view->imgLock));
    }
}

TEST_F(CEOWindowTest, ARowLevelTapPaysOrSaysThereAreTooFewDiamonds) {
    Ceo(2)->SetLv(1);
    // Below the price of 8, so the first tap must leave the level alone.
    CurrencyMgr::Instance().SetDiamond(3);
    CEOWindow *win = Open<CEOWindow>();
    ASSERT_TRUE(Tap(RowOf(win, 2).btnUpgrade));
    EXPECT_EQ(Ceo(2)->Lv(), 1);
    EXPECT_TRUE(IsOpen(MsgTipWindow::CLASS_NAME));
    EXPECT_EQ(ToastText(), "Not much diamonds");
    Seconds(2.5f);
    CurrencyMgr::Instance().SetDiamond(100);
    ASSERT_TRUE(Tap(RowOf(win, 2).btnUpgrade));
    EXPECT_EQ(Ceo(2)->Lv(), 2);
    // The price is taken at the old level: 8 + 2 x 1 - 2 = 8. At level 2 the row then asks 8 + 2 x
    // 2 - 2 = 10.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 100 - 8);
    EXPECT_EQ(RowOf(win, 2).txtLv->GetText(), "Lv 2");
    EXPECT_EQ(RowOf(win, 2).txtCost->GetText(), "10");
}

TEST_F(CEOWindowTest, ALevelFiveCEOHasNoButtonInTheListAndReadsMaxInItsWindow) {
    Ceo(3)->SetLv(5);
    CEOWindow *win = Open<CEOWindow>();
    EXPECT_FALSE(Shows(RowOf(win, 3).btnUpgrade));
    WindowMgr::Instance().CloseWindow<CEOWindow>();
    Frames(30);
    CEOUpgradeWindow *detail = CEOUpgradeWindow::Instance();
    // OpenWindow needs the CEO to show, so the window is opened directly and the frames are run by
    // hand.
    detail->OpenWindow(Ceo(3));
    Frames(30);
    EXPECT_EQ(detail->txtTitle->GetText(), Ceo(3)->GetName());
    EXPECT_EQ(detail->txtCost->GetText(), "Max");
    EXPECT_FALSE(Shows(detail->btnHire));
    EXPECT_TRUE(Shows(detail->imgMax));
}

TEST_F(CEOWindowTest, TheUpgradeWindowsButtonRaisesTheLevelAndRedraws) {
    // One level below the top, so a single tap takes the window from a price to Max.
    Ceo(4)->SetLv(4);
    CurrencyMgr::Instance().SetDiamond(100);
    CEOUpgradeWindow *detail = CEOUpgradeWindow::Instance();
    detail->OpenWindow(Ceo(4));
    Frames(30);
    EXPECT_EQ(detail->txtCost->GetText(), "16") << "10 + 2 x 4 - 2";
    ASSERT_TRUE(Tap(detail->btnHire));
    EXPECT_EQ(Ceo(4)->Lv(), 5);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 100 - 16);
    EXPECT_EQ(detail->txtCost->GetText(), "Max");
    EXPECT_FALSE(Shows(detail->btnHire));
    // The expected text comes from SkillText itself, so this proves the redraw for the new level,
    // not the wording.
    EXPECT_EQ(detail->txtSkillDesc->GetText(), CEOView::SkillText(*Ceo(4)));
}

// Skill lines over a small table: percentages are x 100, minutes are not; "+" only for v >= 0.
class CEOSkillTextTest : public CEOWindowTest {
protected:
    // CEO 2 lists skills 2 and 3, which gives its text two lines in that order.
    void AfterTables() override {
        LoadTable<RefCEOSkill>("skills\nIndex\tCEOSkillType\tDesc\tAdd\n"
                               "1\tAwayTime\tAway {0} min\t5\n"
                               "2\tProfits\tEarns {0}%\t0.25\n"
                               "3\tUpgradePrice1\tPrice {0}%\t-0.04\n");
        LoadTable<RefCEO>(
            "ceos\nIndex\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\n"
            "1\tA\t1\t1\t8\tceo_01\td\t0\tx\n"
            "2\tB\t2,3\t1\t8\tceo_02\td\t0\tx\n");
    }
};

TEST_F(CEOSkillTextTest, PercentagesMinutesAndSigns) {
    struct Case {
        int ceo, level;
        const char *text;
    };
    // Each value is Add x level: 5 x 3 = 15 minutes, 0.25 x 2 x 100 = 50% and -0.04 x 2 x 100 =
    // -8%. At level 0 the negative Add gives a floating-point minus zero, which must still print
    // as "+0".
    const Case cases[] = {
        {1, 3, "Away +15 min"},
        {2, 2, "Earns +50%\nPrice -8%"},
        {2, 0, "Earns +0%\nPrice +0%"}, // a zero is never "-0"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Ceo(c.ceo)->SetLv(c.level);
        CEOWindow *win = Open<CEOWindow>();
        EXPECT_EQ(RowOf(win, c.ceo).txtDesc->GetText(), c.text);
        // Closed in each round so that the next Open draws the row with the level just set.
        WindowMgr::Instance().CloseWindow<CEOWindow>();
        Frames(30);
    }
}

} // namespace
