// A first session played by pointer taps through the UI system, headless: the
// "Free" sign of the first floor builds it, its items ride the belt, pass the
// grinder and raise the factory's cash, the new-floor window is closed, the
// collect button fills the wallet, and a tap on the floor's upgrade button
// raises its level for its price.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "common/SceneSearch.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "host/AppDriver.h"
#include "host/render/Camera.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"
#include "ui/WindowMgr.h"
#include "ui/windows/NewFloorWindow.h"

#include <functional>

namespace {

constexpr float DT = 1.0f / 60.0f;

bool StepUntil(GameApp &app, const std::function<bool()> &done, float seconds) {
    for (float t = 0; t < seconds; t += DT) {
        if (done()) {
            return true;
        }
        host::StepFrame(app, DT);
    }
    return done();
}

void Step(GameApp &app, float seconds) {
    StepUntil(
        app, [] { return false; }, seconds);
}

// A tap at the centre of a widget, wherever it stands (screen or world-space canvas).
void TapOn(GameApp &app, const host::GameObject *widget) {
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(widget, at));
    ASSERT_EQ(host::UiSystem::Main().Raycast(at), widget) << "something covers " << widget->Name();
    host::Pointer::Main().Tap(at);
    Step(app, 0.1f);
}

FactoryInfo *CurrentFactory() { return FactoryMgr::Instance().GetCurrentFactory(); }

} // namespace

TEST(FactoryPlayTest, AFreshSaveBuildsTheFirstFloorEarnsThroughTheGrinderAndUpgradesByTaps) {
    GameApp app;
    app.Start();
    ASSERT_TRUE(StepUntil(
        app, [] { return WindowMgr::Instance().IsOpen("TopDataWindow"); }, 10.0f));
    Step(app, 1.0f); // past the opening animations
    FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
    ASSERT_NE(view, nullptr);
    FactoryInfo *factory = CurrentFactory();
    FloorInfo *first = factory->GetLastFloor(false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetFloorID(), 1);
    ASSERT_EQ(first->Level(), 0);

    // The sign on the empty first slot.
    ASSERT_NE(view->FactoryUI->txtCost, nullptr);
    EXPECT_EQ(view->FactoryUI->txtCost->GetText(), "Free");
    TapOn(app, view->FactoryUI->btnUnlock->GetGameObject());
    // A countdown, if the first floor has one, is waited out.
    ASSERT_TRUE(StepUntil(
        app, [&] { return first->Level() >= 1; }, 120.0f));
    ASSERT_TRUE(StepUntil(
        app, [&] { return view->GetFloorViewWithInfo(first) != nullptr; }, 1.0f));
    FloorView *floor = view->GetFloorViewWithInfo(first);

    // Items ride the belt, pass the grinder and raise the factory's cash.
    ASSERT_TRUE(StepUntil(
        app, [&] { return !floor->productUseList.empty(); }, 10.0f));
    EXPECT_EQ(factory->Coin(), 0.0) << "nothing is credited before the grinder";
    ASSERT_TRUE(StepUntil(
        app, [&] { return factory->Coin() > 0; }, 10.0f));

    // The build's reveal brought the new-floor window: its OK button closes it.
    ASSERT_TRUE(StepUntil(
        app, [] { return WindowMgr::Instance().IsOpen("NewFloorWindow"); }, 5.0f));
    Step(app, 1.0f); // past its opening animation
    TapOn(app, NewFloorWindow::Instance()->btnOK->GetGameObject());
    ASSERT_TRUE(StepUntil(
        app, [] { return !WindowMgr::Instance().IsOpen("NewFloorWindow"); }, 5.0f));
    Step(app, 1.0f);

    // The collect button moves the factory's cash to the wallet; tapped until the upgrade is affordable.
    host::GameObject *collect = testkit::FindByName(testkit::FindInScene("Win_MainWindow"), "btnCollect");
    ASSERT_NE(collect, nullptr);
    for (int i = 0; i < 60 && !first->CanUpgrade(); ++i) {
        Step(app, 2.0f);
        TapOn(app, collect);
    }
    ASSERT_TRUE(first->CanUpgrade());
    EXPECT_EQ(factory->Coin(), 0.0) << "collected";
    Step(app, 0.1f);
    double price = first->GetUpgradeCost();
    double before = CurrencyMgr::Instance().Gold();
    ASSERT_GE(before, price);
    TapOn(app, floor->floorUI->btnUpgrade->GetGameObject());
    EXPECT_EQ(first->Level(), 2);
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), before - price, 1.0)
        << "the wallet is rounded on every write";
    EXPECT_EQ(floor->floorUI->txtLevel->GetText(), "Level 2");
}

namespace {

// A finger drag from `from` to `to` over a few frames.
void DragBy(GameApp &app, glm::vec2 from, glm::vec2 to) {
    host::Pointer &p = host::Pointer::Main();
    p.Press(from);
    host::StepFrame(app, DT);
    for (int i = 1; i <= 5; ++i) {
        p.Move(from + (to - from) * (static_cast<float>(i) / 5.0f));
        host::StepFrame(app, DT);
    }
    p.Release(to);
    host::StepFrame(app, DT);
}

// The game started on a save with the first factory's lowest floors built, past the opening.
void StartWithFloorsBuilt(GameApp &app, int floors) {
    for (int id = 1; id <= floors; ++id) {
        LocalSave::SetInt("FLOOR_LEVEL_" + std::to_string(id) + "_1", 1);
    }
    app.Start();
    ASSERT_TRUE(StepUntil(
        app, [] { return WindowMgr::Instance().IsOpen("TopDataWindow"); }, 10.0f));
    Step(app, 1.0f);
}

} // namespace

TEST(FactoryPlayTest, DraggingTheSceneScrollsUnlessAWindowIsOpenOrTheDragStartsOnTheTopBar) {
    GameApp app;
    ASSERT_NO_FATAL_FAILURE(StartWithFloorsBuilt(app, 3));
    ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 2u) << "the main screen and the top bar";
    CameraViewMgr &cam = CameraViewMgr::Instance();
    const float ground = cam.defaultPos.y;
    ASSERT_EQ(cam.targetPos, cam.defaultPos);
    glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    glm::vec2 scene{screen.x * 0.08f, screen.y * 0.55f}; // the sky beside the building
    ASSERT_EQ(host::UiSystem::Main().Raycast(scene), nullptr) << "nothing but the scene there";

    // A window over the main screen freezes the camera.
    host::GameObject *settings = host::UiSystem::Main().Raycast({screen.x - 40.0f, screen.y - 40.0f});
    ASSERT_NE(settings, nullptr) << "the top bar's settings button";
    host::Pointer::Main().Tap({screen.x - 40.0f, screen.y - 40.0f});
    ASSERT_TRUE(StepUntil(
        app, [] { return WindowMgr::Instance().IsOpen("SettingWindow"); }, 2.0f));
    DragBy(app, scene, scene - glm::vec2(0.0f, screen.y * 0.3f));
    EXPECT_FLOAT_EQ(cam.targetPos.y, ground);
    WindowMgr::Instance().CloseWindow("SettingWindow");
    Step(app, 1.0f);
    ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 2u);

    // A drag that starts on the top bar belongs to it.
    DragBy(app, {screen.x * 0.3f, screen.y - 40.0f}, {screen.x * 0.3f, screen.y * 0.4f});
    EXPECT_FLOAT_EQ(cam.targetPos.y, ground);

    // A drag on the scene scrolls, up to three floors.
    DragBy(app, scene, scene - glm::vec2(0.0f, screen.y * 0.8f));
    EXPECT_NEAR(cam.targetPos.y, ground + 7.2f, 1e-3f);
    Step(app, 1.5f);
    EXPECT_NEAR(cam.m_camera->GetTransform()->Position().y, ground + 7.2f, 0.01f);
}

namespace {

// A save part-way through the first factory, opened again: the game starts on the ground view.
class RestartMidFactory : public ::testing::TestWithParam<int> {};

} // namespace

// After a restart a player scrolls by finger drags up to the top built floor and back: every
// built floor's upgrade button is, at some point of the way, the thing a tap on it reaches.
TEST_P(RestartMidFactory, DragsReachEveryBuiltFloor) {
    const int built = GetParam();
    GameApp app;
    ASSERT_NO_FATAL_FAILURE(StartWithFloorsBuilt(app, built));
    FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
    ASSERT_NE(view, nullptr);
    std::vector<bool> reached(built + 1, false);
    auto look = [&] {
        for (int id = 1; id <= built; ++id) {
            FloorView *floor = view->GetFloorViewWithInfo(CurrentFactory()->FloorDic()[id - 1].get());
            ASSERT_NE(floor, nullptr) << "floor " << id;
            const host::GameObject *button = floor->floorUI->btnUpgrade->GetGameObject();
            glm::vec2 at;
            if (host::UiSystem::Main().ScreenPointOf(button, at) &&
                host::UiSystem::Main().Raycast(at) == button) {
                reached[id] = true;
            }
        }
    };
    const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    const glm::vec2 sky{screen.x * 0.08f, screen.y * 0.65f}; // beside the building
    look();
    for (int i = 0; i < 12; ++i) { // finger down: the view rises
        DragBy(app, sky, sky - glm::vec2(0.0f, screen.y * 0.3f));
        Step(app, 1.0f);
        look();
    }
    EXPECT_FLOAT_EQ(CameraViewMgr::Instance().targetPos.y, CameraViewMgr::Instance().highest) << "at the top";
    for (int id = 1; id <= built; ++id) {
        EXPECT_TRUE(reached[id]) << "floor " << id << " of " << built;
    }
    std::fill(reached.begin(), reached.end(), false);
    for (int i = 0; i < 12; ++i) { // and back down to the ground
        DragBy(app, sky - glm::vec2(0.0f, screen.y * 0.3f), sky);
        Step(app, 1.0f);
        look();
    }
    EXPECT_FLOAT_EQ(CameraViewMgr::Instance().targetPos.y, CameraViewMgr::Instance().defaultPos.y);
    for (int id = 1; id <= built; ++id) {
        EXPECT_TRUE(reached[id]) << "floor " << id << " of " << built << " on the way down";
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, RestartMidFactory, ::testing::Values(4, 7, 10));
