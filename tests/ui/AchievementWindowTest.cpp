// The achievements window on its shipped template and tables, by real taps:
// the rows' reward line, goal and progress, a claim with its reward panel and
// interstitial, a later world's row, and a world whose records are missing.
#include "MetaWindowFixture.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/ui/Image.h"
#include "host/ui/RecycleList.h"
#include "host/ui/Text.h"
#include "meta/AchievementData.h"
#include "ui/windows/AchievementWindow.h"

using namespace metawindow;

namespace {

// Drives the achievements window by taps and reads the outcome from the row's child objects, the
// achievement records and the local save. Data finds a record by its table index, Row scrolls the
// list to the cell showing it, and TextAt reads a label inside that cell. Progress is set on the
// records before the window opens, so the rows are first drawn with it. A derived fixture swaps in
// two small tables to test a world without a factory.
class AchievementWindowTest : public MetaWindowTest {
protected:
    // Gives null for an index the table lacks; the tests use the result unchecked, so they may
    // name only existing records.
    static AchievementData *Data(int index) {
        for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
            if (data->refAchievement->Index == index) {
                return data;
            }
        }
        return nullptr;
    }
    // The row showing achievement `index`, scrolled into view.
    static host::GameObject *Row(AchievementWindow *win, int index) {
        for (size_t i = 0; i < win->dataList.size(); ++i) {
            if (win->dataList[i]->refAchievement->Index == index) {
                // The list counts its cells from 1 and dataList from 0: the record at position 0
                // is cell 1. The frames let the list place its cells before one is asked for.
                win->list->ScrollTo(static_cast<int>(i) + 1);
                Frames(2);
                return win->list->VisibleCell(static_cast<int>(i) + 1);
            }
        }
        return nullptr;
    }
    static std::string TextAt(host::GameObject *row, const char *path) {
        return row->Find(path)->GetComponent<host::Text>()->GetText();
    }
};

TEST_F(AchievementWindowTest, RowsShowTheirRewardGoalAndProgressAndALaterWorldIsGreyed) {
    // 400 has to stay below the goal, so that the row is in progress and its claim button still
    // wears the unActive cover.
    Data(102)->SetCurValue(400);
    AchievementWindow *win = Open<AchievementWindow>();
    EXPECT_EQ(win->dataList.size(), AchievementMgr::Instance().GetDataList().size());
    host::GameObject *row = Row(win, 102);
    ASSERT_NE(row, nullptr);
    const int goal = Data(102)->GetCondition();
    EXPECT_EQ(TextAt(row, "BG/Top/txtReward"), "Reward: Chicken profit X1.5");
    EXPECT_EQ(TextAt(row, "BG/txtDesc"), "Produce " + std::to_string(goal) + " eggs");
    EXPECT_EQ(TextAt(row, "BG/fillBg/Text"), "400/" + std::to_string(goal));
    EXPECT_FLOAT_EQ(row->Find("BG/fillBg/fill")->GetComponent<host::Image>()->FillAmount(), 400.0f / goal);
    EXPECT_TRUE(Shows(row->Find("BG/btnGet")));
    EXPECT_TRUE(Shows(row->Find("BG/btnGet/unActive")));
    EXPECT_FALSE(Shows(row->Find("BG/imgComplete")));
    // The checks on row 102 are finished before this scroll, because a recycling list may give its
    // cell to another record.
    host::GameObject *later = Row(win, 201);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(TextAt(later, "BG/Top/txtReward").rfind("Reward: Cow profit X", 0), 0u);
    EXPECT_TRUE(Shows(later->Find("BG/btnGet/unActive")));
    // The tap has to land on the covered button and still change nothing: no claim and no reward
    // panel.
    ASSERT_TRUE(Tap(later->Find("BG/btnGet")));
    EXPECT_EQ(Data(201)->State(), AchievementState::Doing);
    EXPECT_FALSE(Shows(win->completePanel));
}

TEST_F(AchievementWindowTest, AClaimStoresTheStateShowsTheRewardPanelAndItsOKMayShowAnInterstitial) {
    AchievementData *data = Data(101);
    // Exactly the goal, not one more, so reaching it is already enough to claim.
    data->SetCurValue(data->GetCondition());
    AchievementWindow *win = Open<AchievementWindow>();
    host::GameObject *row = Row(win, 101);
    EXPECT_FALSE(Shows(row->Find("BG/btnGet/unActive")));
    ASSERT_TRUE(Tap(row->Find("BG/btnGet")));
    EXPECT_EQ(data->State(), AchievementState::Complete);
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::AchievementState(101), -1),
              static_cast<int>(AchievementState::Complete))
        << "state stored at once";
    EXPECT_TRUE(Shows(win->completePanel));
    EXPECT_EQ(win->txtTip->GetText(), "Reward: Chicken profit X1.5");
    // The row is not fetched again: the claim has to redraw the visible cell in place.
    EXPECT_TRUE(Shows(row->Find("BG/imgComplete")));
    EXPECT_FALSE(Shows(row->Find("BG/btnGet")));
    ASSERT_TRUE(Tap(win->btnOK));
    EXPECT_FALSE(Shows(win->completePanel));
    Frames(10);
    EXPECT_EQ(ads->InterstitialsShown(), 1);
}

// A world with no world record: its rows keep the default animal and the error is said once.
class AchievementDamagedTest : public AchievementWindowTest {
protected:
    // Both achievements name world 100, whose row points to factories 77 to 79. Record 501 also
    // has condition 0, which would make the progress fraction divide by zero.
    void AfterTables() override {
        LoadTable<RefAchievement>(
            "a\nIndex\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\n"
            "101\t100\tProduct\tProduce {0} eggs\t0\t50\t1.5\t1\n"
            "501\t100\tProduct\tBroken {0}\t0\t0\t2\t0\n");
        LoadTable<RefWorld>("w\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                            "100\t1\tSunny Coop\t77\t79\n");
    }
};

TEST_F(AchievementDamagedTest, RowsOfAWorldWithoutAFactoryRecordShowWhatTheyCanAndLogOnce) {
    AchievementWindow *win = Open<AchievementWindow>();
    host::GameObject *broken = Row(win, 501);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(TextAt(broken, "BG/Top/txtReward"), "Reward: Chicken profit X2");
    EXPECT_EQ(TextAt(broken, "BG/fillBg/Text"), "0/0");
    // A plain 0/0 would be NaN, which never compares equal, so the view has to settle on an empty
    // bar itself.
    EXPECT_FLOAT_EQ(broken->Find("BG/fillBg/fill")->GetComponent<host::Image>()->FillAmount(), 0.0f);
    WindowMgr::Instance().CloseWindow<AchievementWindow>();
    Frames(30);
    Open<AchievementWindow>();
    // Two records name world 100 and the window was opened twice, so a message per row or per
    // opening would push the count above 1.
    EXPECT_EQ(CountText(log, "AchievementView: no factory for world 100"), 1u);
}

} // namespace
