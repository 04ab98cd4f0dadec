// The toast: its 1.5 s wait on game time, the 0.5 s close, text replacement
// and the early close button.
#include "UiFixture.h"

#include "host/scene/GameObject.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"

namespace {

class MsgTipWindowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Write("ui/Win_MsgTipWindow.json", R"({"rect": true, "components": [
            {"type": "Window", "class": "MsgTipWindow"}, {"type": "WindowInfo", "windowType": "Tips"}],
          "children": [{"name": "Root", "children": [
            {"name": "btnClose", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "imgBG", "components": [{"type": "Animator", "triggers": ["Close"],
                "transitions": ["Any>Hide?#Close"],
                "states": {"Idle": {"length": 1, "loop": true, "tracks": {"scale": [0, 1, 1, 1]}},
                           "Hide": {"length": 0.5, "tracks": {"scale": [0, 1, 1, 1, 0.5, 0, 0, 0]}}}}],
             "children": [{"name": "txtTitle", "components": [{"type": "Text"}]}]}]}]})");
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        tip = MsgTipWindow::Instance();
        ASSERT_NE(tip, nullptr);
    }
    bool Open() const { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }
    std::string Title() const { return tip->txtTitle->GetText(); }
    MsgTipWindow *tip = nullptr;
};

TEST_F(MsgTipWindowTest, ShowsFormattedTextThenClosesAfterTheWaitAndTheCloseAnimation) {
    tip->ShowTip("Not much {0}", {"cash"});
    EXPECT_EQ(Title(), "Not much cash");
    EXPECT_TRUE(Open());
    StepFor(1.45f);
    EXPECT_FALSE(tip->coDelay.Valid());
    StepFor(0.1f); // the wait is over: the close animation runs
    EXPECT_TRUE(tip->coDelay.Valid());
    EXPECT_EQ(tip->m_anim->CurrentState(), "Hide");
    EXPECT_TRUE(Open());
    StepFor(0.5f);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

TEST_F(MsgTipWindowTest, ASecondMessageReplacesTheTextWithoutRestartingTheTimer) {
    tip->ShowTip("first");
    StepFor(1.0f);
    tip->ShowTip("second");
    EXPECT_EQ(Title(), "second");
    StepFor(0.45f);
    EXPECT_TRUE(Open());
    StepFor(0.45f); // closes 2 s after the first call: 1.5 s of wait, 0.5 s of close
    EXPECT_TRUE(Open());
    StepFor(0.2f);
    EXPECT_FALSE(Open());
}

TEST_F(MsgTipWindowTest, AMessageDuringTheCloseChangesTheTextAndStillCloses) {
    tip->ShowTip("first");
    StepFor(1.6f);
    ASSERT_TRUE(tip->coDelay.Valid());
    tip->ShowTip("second");
    EXPECT_EQ(Title(), "second");
    StepFor(0.45f);
    EXPECT_FALSE(Open());
}

TEST_F(MsgTipWindowTest, TheCloseButtonEndsTheWaitOnceAndANewToastCountsFromZero) {
    tip->ShowTip("hello");
    StepFor(0.2f);
    tip->btnClose->Click();
    Step(1.0f / 60.0f);
    ASSERT_TRUE(tip->coDelay.Valid());
    tip->btnClose->Click(); // during the close: nothing more
    StepFor(0.4f);
    EXPECT_TRUE(Open());
    StepFor(0.15f);
    EXPECT_FALSE(Open());
    tip->ShowTip("again");
    StepFor(1.3f);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(tip->coDelay.Valid());
}

TEST_F(MsgTipWindowTest, APausedGameClockKeepsTheToastUp) {
    host::Services::Get().Time().SetPaused(true);
    tip->ShowTip("paused");
    StepFor(3.0f);
    EXPECT_TRUE(Open());
    host::Services::Get().Time().SetPaused(false);
    StepFor(2.1f);
    EXPECT_FALSE(Open());
}

// A toast closed from outside (a state switch) in the middle of its wait or of its
// close: the next toast still gets its full 1.5 s, not what was left of the old one.
TEST_F(MsgTipWindowTest, AToastClosedFromOutsideLeavesNothingBehindForTheNextOne) {
    struct Case {
        const char *name;
        float shownFor; // seconds the first toast ran before the outside close
    };
    for (const Case &c : {Case{"mid-wait", 1.0f}, Case{"mid-close", 1.9f}}) {
        SCOPED_TRACE(c.name);
        tip->ShowTip("first");
        StepFor(c.shownFor);
        ASSERT_TRUE(Open());
        WindowMgr::Instance().CloseGroupWindow(0);
        ASSERT_FALSE(Open());
        tip->ShowTip("second");
        StepFor(1.4f);
        EXPECT_TRUE(Open());
        EXPECT_FALSE(tip->coDelay.Valid());
        StepFor(0.7f);
        EXPECT_FALSE(Open());
    }
}

} // namespace
