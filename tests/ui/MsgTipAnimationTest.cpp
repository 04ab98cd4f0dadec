// The toast on its shipped template: every toast, not only the first, plays its
// show animation once from the start and stays up until its own close.
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "host/GameTime.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/Scene.h"
#include "host/ui/Animator.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr float DT = 1.0f / 60.0f;

class MsgTipAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        RegisterGameTypes();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        tip = MsgTipWindow::Instance();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->m_anim, nullptr);
    }
    void Frame() { StepUiFrame(DT); }
    bool Open() const { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }
    MsgTipWindow *tip = nullptr;
};

TEST_F(MsgTipAnimationTest, EveryToastShowsFromTheStartAndHidesOnlyAtItsClose) {
    const std::string first = tip->m_anim->Controller()->defaultState;
    for (int toast = 1; toast <= 3; ++toast) {
        SCOPED_TRACE(toast);
        tip->ShowTip("Not much cash");
        float lastShowTime = -1.0f;
        int restarts = 0;
        // Up to the close (1.5 s): never the hide, and the show runs once without starting over.
        for (float t = 0; t < 1.4f; t += DT) {
            Frame();
            ASSERT_TRUE(Open());
            const std::string &state = tip->m_anim->CurrentState();
            EXPECT_NE(state, "Hide") << "at " << t << " s";
            if (state == first) {
                restarts += tip->m_anim->StateTime() < lastShowTime ? 1 : 0;
                lastShowTime = tip->m_anim->StateTime();
            }
        }
        EXPECT_EQ(restarts, 0);
        EXPECT_GE(lastShowTime, 0.0f) << "the show was played";
        for (int i = 0; i < 60 && Open(); ++i) {
            Frame();
        }
        EXPECT_EQ(tip->m_anim->CurrentState(), "Hide");
        for (int i = 0; i < 60 && Open(); ++i) {
            Frame();
        }
        ASSERT_FALSE(Open());
    }
}

} // namespace
