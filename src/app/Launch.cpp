#include "app/Launch.h"

#include "app/BattleMgr.h"
#include "app/GameStateMgr.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/TimeMgr.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/RateMgr.h"
#include "meta/ShopMgr.h"
#include "meta/SpinMgr.h"
#include "meta/TipMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefDataMgr.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryViewMgr.h"

#include <clocale>
#include <locale>

namespace {

// InitLogic's managers, in the order they come up.
constexpr LaunchStep LOGIC_STEPS[] = {
    {"SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); }},
    {"ObjectPool.Init", [] { ObjectPool::Instance().Init(); }},
    {"BattleMgr.Init", [] { BattleMgr::Instance().Init(); }},
    {"CurrencyMgr.Init", [] { CurrencyMgr::Instance().Init(); }},
    {"MissionMgr.Init", [] { MissionMgr::Instance().Init(); }},
    {"CEOMgr.Init", [] { CEOMgr::Instance().Init(); }},
    {"UpgradeMgr.Init", [] { UpgradeMgr::Instance().Init(); }},
    {"AchievementMgr.Init", [] { AchievementMgr::Instance().Init(); }},
    {"BoostMgr.Init", [] { BoostMgr::Instance().Init(); }},
    {"ShopMgr.Init", [] { ShopMgr::Instance().Init(); }},
    {"SpinMgr.Init", [] { SpinMgr::Instance().Init(); }},
    // Again: re-reads the two settings after the managers above have come up.
    {"SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); }},
    {"OfflineMgr.Init", [] { OfflineMgr::Instance().Init(); }},
    {"FactoryMgr.Init", [] { FactoryMgr::Instance().Init(); }},
    {"RateMgr.Init", [] { RateMgr::Instance().Init(); }},
    {"TimeMgr.Init", [] { TimeMgr::Instance().Init(); }},
    {"TipMgr.Init", [] { TipMgr::Instance().Init(); }},
};

constexpr LaunchStep VIEW_STEPS[] = {
    {"FactoryViewMgr.Init", [] { FactoryViewMgr::Instance().Init(); }},
    {"CameraViewMgr.Init", [] { CameraViewMgr::Instance().Init(); }},
};

// The frame while the play state is Game, after the clock step.
constexpr LaunchStep GAME_FRAME_STEPS[] = {
    {"FactoryMgr.Update", [] { FactoryMgr::Instance().Update(); }},
    {"BoostMgr.Update", [] { BoostMgr::Instance().Update(); }},
    {"TipMgr.Update", [] { TipMgr::Instance().Update(); }},
};

constexpr LaunchStep VIEW_FRAME_STEPS[] = {
    {"FactoryViewMgr.Update", [] { FactoryViewMgr::Instance().Update(); }},
    {"CameraViewMgr.Update", [] { CameraViewMgr::Instance().Update(); }},
};

} // namespace

std::span<const LaunchStep> Launch::LogicSteps() { return LOGIC_STEPS; }
std::span<const LaunchStep> Launch::ViewSteps() { return VIEW_STEPS; }
std::span<const LaunchStep> Launch::GameFrameSteps() { return GAME_FRAME_STEPS; }
std::span<const LaunchStep> Launch::ViewFrameSteps() { return VIEW_FRAME_STEPS; }

// Runs the steps in order, noting each name as it completes.
template <class Names> void Launch::RunSteps(std::span<const LaunchStep> steps, Names &ran) {
    for (const LaunchStep &step : steps) {
        step.run();
        ran.emplace_back(step.name);
    }
}

void Launch::Awake() {
    host::Log::Info(" Launch Awake Begin......");
    host::Log::Info(" ZqFrameWork Version:0.1.5");
    host::Log::Info(" Factory Version:1.1.3");
    // Numbers are written and parsed with a point and no grouping, as the saves and tables expect.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    KeepAsInstance();
    // Only where none lives yet: a duplicate would be destroyed together with
    // this object, taking the start-up with it.
    host::GameObject *self = GetGameObject();
    if (!self->GetComponent<CoDelegator>() && !CoDelegator::HasInstance()) {
        self->AddComponent<CoDelegator>();
    }
    if (!self->GetComponent<SoundMgr>() && !SoundMgr::HasInstance()) {
        self->AddComponent<SoundMgr>();
    }
    host::Services::Get().Device().SetKeepScreenOn(true);
    // There is one scene for the whole run, so this object is never unloaded.
}

void Launch::Start() { CoDelegator::Coroutine(InitClient(), "InitClient"); }

host::Routine Launch::InitClient() {
    RefDataMgr::Instance().InitBasic();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    co_await CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    InitLogic();
}

void Launch::InitLogic() {
    RunSteps(LOGIC_STEPS, m_initSteps);
    InitView();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    m_initSteps.emplace_back("GameStateMgr.SwitchState(Main)");
}

void Launch::InitView() { RunSteps(VIEW_STEPS, m_initSteps); }

void Launch::Update(float) {
    m_frameSteps.clear();
    TimeMgr::Instance().Update();
    m_frameSteps.push_back("TimeMgr.Update");
    if (BattleMgr::Instance().state != BattleState::Game) {
        return;
    }
    RunSteps(GAME_FRAME_STEPS, m_frameSteps);
    UpdateView();
}

void Launch::UpdateView() { RunSteps(VIEW_FRAME_STEPS, m_frameSteps); }

void Launch::OnApplicationFocus(bool focused) {
    OfflineMgr::Instance().OnPause(!focused);
    if (!focused) {
        SaveData();
        host::Log::Info("Focus lost: the time away starts, progress saved");
    }
}

void Launch::OnApplicationQuit() {
    OfflineMgr::Instance().OnPause(true);
    SaveData();
}

// Every listener's values in one store batch: one commit on the way out instead of dozens.
void Launch::SaveData() {
    host::KeyValueStore::Batch batch(host::Services::Get().Store());
    Send::SendMsg(SendType::SaveGame);
}
