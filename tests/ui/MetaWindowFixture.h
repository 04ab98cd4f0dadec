#pragma once
// The meta windows over the shipped tables and templates: a fresh memory
// save, the managers in start-up order, a scripted ad network, and real
// pointer taps on a window's widgets. Every window left open is closed after
// each test so the next one opens it afresh.
#include "UiFixture.h"
#include "UiFrame.h"
#include "ads/AdManager.h"
#include "ads/ScriptedAdProvider.h"
#include "app/GameTypes.h"
#include "common/ShippedGame.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "ui/BaseWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace metawindow {

// A table from text in place of the shipped one (line 1 free, line 2 the columns).
template <class T> void LoadTable(const std::string &text) { testkit::LoadTableText<T>(text); }
inline void LoadShippedTables() { testkit::LoadShippedTables(); }
inline void InitManagers() { testkit::InitGameManagers(); }

class MetaWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<host::FakeWallClock>(1'800'000'000.0);
        host::Services::Get().SetClock(std::move(clock));
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SeedRandom(2026);
        BeforeTables();
        LoadShippedTables();
        AfterTables();
        RegisterGameTypes();
        host::UiSystem::Main().SetScreenSize({540, 960});
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        WindowMgr::InstallHooks();
        ObjectPool::Instance().Init();
        InitManagers();
        auto provider = std::make_unique<ScriptedAdProvider>();
        ads = provider.get();
        AdManager::Instance().SetProvider(std::move(provider));
        AdManager::Instance().SetInterstitialIntervalTime(0); // every interstitial asked for is due
    }
    void TearDown() override {
        const std::vector<std::string> open = WindowMgr::Instance().OpenList();
        for (const std::string &name : open) {
            WindowMgr::Instance().CloseWindow(name);
        }
        Frames(60);
    }
    // Hooks for a test that damages a table: before the shipped ones load, and after.
    virtual void BeforeTables() {}
    virtual void AfterTables() {}

    // Builds floor 1 of factory 1 (its price paid from a gift), so the farm has an income.
    static void BuildFirstFloor() {
        const double gold = CurrencyMgr::Instance().Gold();
        CurrencyMgr::Instance().SetGold(1e9);
        FactoryMgr::Instance().FactoryDic().begin()->second->FloorDic().front()->TryUnlock(true, false);
        CurrencyMgr::Instance().SetGold(gold);
    }
    static void Frames(int n) { StepUiFrames(n); }
    static void Seconds(float s) { StepUiFrames(static_cast<int>(s * 60.0f) + 1); }

    // Opens a window through the manager and lets its open animation end.
    template <class W> static W *Open() {
        WindowMgr::Instance().OpenWindow<W>();
        Frames(30);
        return W::Instance();
    }
    // A real tap on the middle of the object; false when it is not on screen.
    static bool Tap(const host::GameObject *object) {
        glm::vec2 at;
        if (object == nullptr || !object->ActiveInHierarchy() ||
            !host::UiSystem::Main().ScreenPointOf(object, at)) {
            return false;
        }
        host::Pointer::Main().Tap(at);
        Frames(2);
        return true;
    }
    static bool Tap(const host::Component *widget) {
        return widget != nullptr && Tap(widget->GetGameObject());
    }
    static bool IsOpen(const char *name) { return WindowMgr::Instance().IsOpen(name); }
    static bool Shows(const host::GameObject *object) {
        return object != nullptr && object->ActiveInHierarchy();
    }
    static bool Shows(const host::Component *widget) {
        return widget != nullptr && Shows(widget->GetGameObject());
    }

    ScriptedAdProvider *ads = nullptr;
    host::LogCapture log;
};

} // namespace metawindow
