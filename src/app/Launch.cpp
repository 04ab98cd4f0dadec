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

template <class F> void Launch::Step(const char *name, F &&call) {
    call();
    m_initSteps.emplace_back(name);
}

template <class F> void Launch::Tick(const char *name, F &&call) {
    call();
    m_frameSteps.push_back(name);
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
    Step("SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); });
    Step("ObjectPool.Init", [] { ObjectPool::Instance().Init(); });
    Step("BattleMgr.Init", [] { BattleMgr::Instance().Init(); });
    Step("CurrencyMgr.Init", [] { CurrencyMgr::Instance().Init(); });
    Step("MissionMgr.Init", [] { MissionMgr::Instance().Init(); });
    Step("CEOMgr.Init", [] { CEOMgr::Instance().Init(); });
    Step("UpgradeMgr.Init", [] { UpgradeMgr::Instance().Init(); });
    Step("AchievementMgr.Init", [] { AchievementMgr::Instance().Init(); });
    Step("BoostMgr.Init", [] { BoostMgr::Instance().Init(); });
    Step("ShopMgr.Init", [] { ShopMgr::Instance().Init(); });
    Step("SpinMgr.Init", [] { SpinMgr::Instance().Init(); });
    // Again: re-reads the two settings after the managers above have come up.
    Step("SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); });
    Step("OfflineMgr.Init", [] { OfflineMgr::Instance().Init(); });
    Step("FactoryMgr.Init", [] { FactoryMgr::Instance().Init(); });
    Step("RateMgr.Init", [] { RateMgr::Instance().Init(); });
    Step("TimeMgr.Init", [] { TimeMgr::Instance().Init(); });
    Step("TipMgr.Init", [] { TipMgr::Instance().Init(); });
    InitView();
    Step("GameStateMgr.SwitchState(Main)", [] { GameStateMgr::Instance().SwitchState(GameState::Main); });
}

void Launch::InitView() {
    Step("FactoryViewMgr.Init", [] { FactoryViewMgr::Instance().Init(); });
    Step("CameraViewMgr.Init", [] { CameraViewMgr::Instance().Init(); });
}

void Launch::Update(float) {
    m_frameSteps.clear();
    Tick("TimeMgr.Update", [] { TimeMgr::Instance().Update(); });
    if (BattleMgr::Instance().state != BattleState::Game) {
        return;
    }
    Tick("FactoryMgr.Update", [] { FactoryMgr::Instance().Update(); });
    Tick("BoostMgr.Update", [] { BoostMgr::Instance().Update(); });
    Tick("TipMgr.Update", [] { TipMgr::Instance().Update(); });
    UpdateView();
}

void Launch::UpdateView() {
    Tick("FactoryViewMgr.Update", [] { FactoryViewMgr::Instance().Update(); });
    Tick("CameraViewMgr.Update", [] { CameraViewMgr::Instance().Update(); });
}

void Launch::OnApplicationFocus(bool focused) {
    OfflineMgr::Instance().OnPause(!focused);
    if (!focused) {
        SaveData();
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
