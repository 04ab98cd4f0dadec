#pragma once
// The real game, headless, on its shipped tables and templates: started from a
// fresh in-memory save with a fake wall clock, stepped to the main screen, with
// a scripted ad network in place of the desktop sponsor cards. Taps go through
// the pointer, the hit-test and the buttons, as a player's do.
#include "ads/AdManager.h"
#include "ads/ScriptedAdProvider.h"
#include "app/GameApp.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "host/AppDriver.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

class GameScreenTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 30.0f;

    void SetUp() override {
        auto c = std::make_unique<host::FakeWallClock>(1'700'000'000.0);
        clock = c.get();
        host::Services::Get().SetClock(std::move(c));
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SeedRandom(1234);
        BeforeStart();
        app.Start();
        auto provider = std::make_unique<ScriptedAdProvider>();
        ads = provider.get();
        AdManager::Instance().SetProvider(std::move(provider));
        for (int i = 0; i < 900 && !WindowMgr::Instance().IsOpen("MainWindow"); ++i) {
            Frame();
        }
        ASSERT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
        Run(1.0f); // past the open animations
    }

    // The screen, the device and the save as a test wants them before the game starts.
    virtual void BeforeStart() {}
    // The window's size and safe area, as the window driver reports them (at start or on a resize).
    static void SetShape(host::ScreenSize size, host::SafeInsets insets) {
        host::Services::Get().Device().SetScreen(size);
        host::Services::Get().Device().SetSafeArea(insets);
    }
    // The first factory's floors 1-3 built at levels 6, 3 and 1 in the save, as on docs/screens.
    static void SaveThreeFloors() {
        host::KeyValueStore &store = host::Services::Get().Store();
        store.SetInt("FLOOR_LEVEL_1_1", 6);
        store.SetInt("FLOOR_LEVEL_2_1", 3);
        store.SetInt("FLOOR_LEVEL_3_1", 1);
    }

    void Frame(float dt = DT) { host::StepFrame(app, dt); }
    void Run(float seconds, float dt = DT) {
        for (float t = 0; t < seconds; t += dt) {
            Frame(dt);
        }
    }

    // The object at `path` under the window's object (null when either is missing).
    static host::GameObject *Find(std::string_view window, std::string_view path) {
        BaseWindow *win = WindowMgr::Instance().GetWindow(window);
        return win != nullptr ? win->GetGameObject()->Find(path) : nullptr;
    }
    // A player's tap on the middle of a widget; false when it is not on screen.
    bool Tap(const host::GameObject *widget) {
        glm::vec2 at;
        if (widget == nullptr || !widget->ActiveInHierarchy() ||
            !host::UiSystem::Main().ScreenPointOf(widget, at)) {
            return false;
        }
        host::Pointer::Main().Tap(at);
        Frame();
        return true;
    }
    bool Tap(std::string_view window, std::string_view path) { return Tap(Find(window, path)); }
    // Waits (up to `seconds`) until nothing covers the moving widget, then taps it; false if it stays
    // covered.
    bool TapWhenUncovered(const host::GameObject *widget, float seconds = 10.0f) {
        for (float t = 0; t < seconds; t += DT) {
            glm::vec2 at;
            if (widget->ActiveInHierarchy() && host::UiSystem::Main().ScreenPointOf(widget, at) &&
                host::UiSystem::Main().Raycast(at) == widget) {
                host::Pointer::Main().Tap(at);
                Frame();
                return true;
            }
            Frame();
        }
        return false;
    }

    // Play helpers: steps until a condition holds (false when it never does), taps that
    // assert the widget is the topmost thing under the tap, a floor built through its sign.
    bool StepUntil(const std::function<bool()> &done, float seconds) {
        for (float t = 0; t < seconds; t += DT) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // A tap where the widget shows, checked to be the topmost thing there.
    void TapOn(const host::GameObject *widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->ActiveInHierarchy()) << widget->Name() << " is hidden";
        glm::vec2 at;
        ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(widget, at));
        ASSERT_EQ(host::UiSystem::Main().Raycast(at), widget) << "something covers " << widget->Name();
        host::Pointer::Main().Tap(at);
        Run(0.1f);
    }
    void TapOn(std::string_view window, std::string_view path) { TapOn(Find(window, path)); }

    static FactoryView *View() { return FactoryViewMgr::Instance().CurrentFactoryView(); }
    // The new-floor window a build brings is confirmed as a player does.
    void ConfirmNewFloor() {
        ASSERT_TRUE(StepUntil([] { return WindowMgr::Instance().IsOpen("NewFloorWindow"); }, 5.0f));
        Run(0.5f);
        TapOn("NewFloorWindow", "Root/btnOK");
        Run(0.5f);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewFloorWindow"));
    }
    // Taps the factory's sign for its next floor and waits for the floor to stand.
    void BuildNextFloor(FloorInfo *floor) {
        FactoryUI *sign = View()->FactoryUI.get();
        ASSERT_NE(sign, nullptr);
        host::GameObject *hint = Find("MainWindow", "Root/Top/btnNewFloor");
        if (hint->ActiveInHierarchy()) {
            TapOn(hint); // the camera glides up to the sign
            Run(1.5f);
        }
        const host::GameObject *button = sign->btnUnlock->GetGameObject()->ActiveInHierarchy()
                                             ? sign->btnUnlock->GetGameObject()
                                             : sign->btnBuilding->GetGameObject();
        TapOn(button);
        ASSERT_TRUE(StepUntil([&] { return floor->Level() >= 1; }, 120.0f));
        ConfirmNewFloor();
    }

    static FactoryInfo *Current() { return FactoryMgr::Instance().GetCurrentFactory(); }
    // Sets the total income per second to exactly `perSecond` (all of it the current factory's).
    static void SetIncome(double perSecond) {
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            factory->FloorsPerSecondIncome = factory.get() == Current() ? perSecond : 0;
        }
        FactoryMgr::Instance().RefreshTotalPerSecondIncome();
    }

    GameApp app;
    host::FakeWallClock *clock = nullptr;
    ScriptedAdProvider *ads = nullptr;
    host::LogCapture log;
};
