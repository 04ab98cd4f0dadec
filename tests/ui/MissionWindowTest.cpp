// The missions window on its shipped template and tables, by real taps: the
// slots' texts and covers, a collect that pays once and slides the slot out
// and its successor in, the inert close during the slide, a hidden empty slot.
#include "MetaWindowFixture.h"

#include "economy/CurrencyType.h"
#include "economy/EconomyFixture.h"
#include "host/scene/Transform.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/MissionInfo.h"
#include "ui/windows/MissionWindow.h"

using namespace metawindow;

namespace {

// Checks the missions window by comparing its three slot views with the manager's current missions
// before and after real taps. Mission state is mostly prepared before the window opens, so the
// opening draws it; a change made while it is open needs a MissionValueChange message to show.
// Slot reads the manager's live list, so after a collect the same index names the successor, and
// anything needed from the old mission must be saved first.
class MissionWindowTest : public MetaWindowTest {
protected:
    static MissionInfo *Slot(int i) { return MissionMgr::Instance().CurMissionList()[i].get(); }
    // Zero is the slot's resting place; positive is out to the right, negative to the left.
    static float BgX(const MissionView &view) { return view.bg->LocalPosition().x; }
    static void MakeComplete(int i) { Slot(i)->SetCurValue(Slot(i)->TargetValue()); }
};

TEST_F(MissionWindowTest, EachSlotShowsItsMissionAndOnlyACompleteOneIsCollectable) {
    MakeComplete(0);
    MissionWindow *win = Open<MissionWindow>();
    ASSERT_EQ(win->viewList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MissionView &row = *win->viewList[i];
        EXPECT_TRUE(Shows(row.ItemGO));
        EXPECT_EQ(row.txtReward->GetText(), std::to_string(Slot(i)->Reward()));
        EXPECT_FALSE(row.txtDesc->GetText().empty());
        // A brace left in the text would mean a placeholder was not filled in.
        EXPECT_EQ(row.txtDesc->GetText().find('{'), std::string::npos) << row.txtDesc->GetText();
        EXPECT_EQ(Shows(row.imgBtnLock), i != 0);
        EXPECT_FLOAT_EQ(BgX(row), 0.0f);
    }
    EXPECT_FLOAT_EQ(win->viewList[0]->imgFill->FillAmount(), 1.0f);
    const double before = CurrencyMgr::Instance().Diamond();
    // Tap returns true once the widget is on screen and the tap is sent, so only the unchanged
    // diamonds prove that nothing was collected.
    ASSERT_TRUE(Tap(win->viewList[1]->btnComplete));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before) << "an unfinished mission pays nothing";
}

TEST_F(MissionWindowTest, ACollectPaysOnceSlidesTheSlotOutAndItsSuccessorInWithTheCloseInertMeanwhile) {
    MakeComplete(0);
    // Saved now, because Slot(0) is another mission after the collect.
    const int reward = Slot(0)->Reward();
    const double before = CurrencyMgr::Instance().Diamond();
    economytest::BusRecorder bus({SendType::ShowFlyCoin});
    MissionWindow *win = Open<MissionWindow>();
    MissionView &row = *win->viewList[0];
    ASSERT_TRUE(Tap(row.btnComplete));
    // Each Tap steps two frames, so this one lands while the slide is already running.
    ASSERT_TRUE(Tap(row.btnComplete)); // a second quick tap
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before + reward);
    ASSERT_EQ(bus.Count(SendType::ShowFlyCoin), 1u);
    const MsgArgs &fly = bus.Last(SendType::ShowFlyCoin)->args;
    EXPECT_EQ(fly[0].AsEnum<CurrencyType>(), CurrencyType::Diamond);
    EXPECT_EQ(fly[2].AsInt(), reward);
    EXPECT_TRUE(win->inAnim);
    ASSERT_TRUE(Tap(win->btnClose));
    EXPECT_TRUE(IsOpen(MissionWindow::CLASS_NAME)) << "the close is inert during the slide";
    // Seconds adds one frame: 0.25 s is 16 frames, which with the three taps' six makes 22 since
    // the collect, still in the slide out.
    Seconds(0.25f);
    EXPECT_GT(BgX(row), 0.0f) << "sliding out to the right";
    Seconds(0.3f);
    EXPECT_FALSE(win->inAnim);
    EXPECT_LT(BgX(row), 0.0f) << "the refilled slot slides in from the left";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(BgX(row), 0.0f);
    // The same view object now carries the successor.
    EXPECT_EQ(row.missionInfo, Slot(0));
    EXPECT_EQ(row.txtReward->GetText(), std::to_string(Slot(0)->Reward()));
    ASSERT_TRUE(Tap(win->btnClose));
    EXPECT_FALSE(IsOpen(MissionWindow::CLASS_NAME));
}

TEST_F(MissionWindowTest, AnEmptySlotIsNotShown) {
    Slot(2)->SetMissionType(MissionType::Null);
    MissionWindow *win = Open<MissionWindow>();
    EXPECT_TRUE(Shows(win->viewList[0]->ItemGO));
    EXPECT_FALSE(Shows(win->viewList[2]->ItemGO));
}

TEST_F(MissionWindowTest, ProgressWhileOpenRedrawsTheBar) {
    MissionWindow *win = Open<MissionWindow>();
    // The tolerance below allows for a half that is not exact.
    Slot(1)->SetCurValue(Slot(1)->TargetValue() / 2);
    MissionMgr::Instance().RefreshMissionTip();
    Send::SendMsg(SendType::MissionValueChange);
    EXPECT_NEAR(win->viewList[1]->imgFill->FillAmount(), 0.5f, 0.01f);
}

} // namespace
