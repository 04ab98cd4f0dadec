// The loading screen on its shipped template: its busy wheel turns on real
// time (start-up may run with the game clock stopped) and it hears the
// loading progress only while open.
#include "ui/windows/LoadingWindow.h"
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

void Frames(int n) { StepUiFrames(n); }

} // namespace

TEST(LoadingWindowTest, BusyWheelTurnsOnRealTimeAndProgressIsHeardOnlyWhileOpen) {
    RegisterGameTypes();
    ASSERT_NE(UIRootTwoD::Create(), nullptr);
    LoadingWindow *win = LoadingWindow::Instance();
    ASSERT_NE(win, nullptr);
    host::Transform &wheel = win->GetGameObject()->Find("Root/Busy")->GetTransform();

    Send::SendMsg(SendType::LoadingProgress, {MsgArg(0.3f)});
    EXPECT_EQ(win->Progress(), 0.0f) << "not open yet";

    host::Services::Get().Time().SetPaused(true);
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    const float before = wheel.LocalEulerAngles().z;
    Frames(30); // half a second
    const float turned = wheel.LocalEulerAngles().z - before;
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f),
                std::fmod(LoadingWindow::BUSY_DEGREES_PER_SECOND * 0.5f + 720.0f, 360.0f), 1.0f);
    Send::SendMsg(SendType::LoadingProgress, {MsgArg(0.6f)});
    EXPECT_FLOAT_EQ(win->Progress(), 0.6f);

    WindowMgr::Instance().CloseWindow<LoadingWindow>();
    Frames(60);
    Send::SendMsg(SendType::LoadingProgress, {MsgArg(1.0f)});
    EXPECT_FLOAT_EQ(win->Progress(), 0.6f);
    const float stopped = wheel.LocalEulerAngles().z;
    Frames(30);
    EXPECT_EQ(wheel.LocalEulerAngles().z, stopped) << "hidden windows get no frame step";
}
