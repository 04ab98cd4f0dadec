/*
 * Wires the window layer together in a fixed order: component types first, then the window hooks,
 * then the 2D root with its sound cues, and last the ad provider. The order matters because the
 * root comes from a template, which needs its component types registered. A repeated Init finds
 * the existing root and sound cues and adds no second ones.
 */
#include "ui/UiSetup.h"

#include "ads/AdManager.h"
#include "economy/OfflineMgr.h"
#include "framework/WindowHooks.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GameObject.h"
#include "ui/CloseButton.h"
#include "ui/FxCoinProxy.h"
#include "ui/SafeAdapt.h"
#include "ui/SettingToggle.h"
#include "ui/SoundCues.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"
#include "ui/ads/SponsorAdProvider.h"
#include "ui/windows/AchievementWindow.h"
#include "ui/windows/BattleWindow.h"
#include "ui/windows/CEOUpgradeWindow.h"
#include "ui/windows/CEOWindow.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/GameOverWindow.h"
#include "ui/windows/GoldItemWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NewFloorWindow.h"
#include "ui/windows/NewWorldWindow.h"
#include "ui/windows/OfflineWindow.h"
#include "ui/windows/RateWindow.h"
#include "ui/windows/ResetFloorWindow.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/SponsorWindow.h"
#include "ui/windows/TipGiftWindow.h"
#include "ui/windows/TipGuideWindow.h"
#include "ui/windows/TipNewsWindow.h"
#include "ui/windows/TopDataWindow.h"
#include "ui/windows/UpgradeWindow.h"

namespace {
// Window classes share the type name "Window" and are told apart by their own CLASS_NAME.
template <class T> void RegisterWindow() {
    host::ComponentRegistry::Get().RegisterScript<T>("Window", T::CLASS_NAME);
}
} // namespace

// Plain components are registered under their own names, windows through RegisterWindow. A new
// window class needs a line here, since WindowMgr discards a template copy on which it finds no
// BaseWindow.
void UiSetup::RegisterTypes() {
    host::ComponentRegistry &reg = host::ComponentRegistry::Get();
    reg.Register<WindowInfo>("WindowInfo");
    reg.Register<UIRootTwoD>("UIRootTwoD");
    reg.Register<SafeAdapt>("SafeAdapt");
    reg.Register<FxCoinProxy>("FxCoinProxy");
    reg.Register<SettingToggle>("SettingToggle");
    reg.Register<CloseButton>("CloseButton");
    RegisterWindow<MainWindow>();
    RegisterWindow<TopDataWindow>();
    RegisterWindow<MsgTipWindow>();
    RegisterWindow<LoadingWindow>();
    RegisterWindow<SettingWindow>();
    RegisterWindow<BattleWindow>();
    RegisterWindow<GameOverWindow>();
    RegisterWindow<SponsorWindow>();
    RegisterWindow<OfflineWindow>();
    RegisterWindow<ResetFloorWindow>();
    RegisterWindow<NewFloorWindow>();
    RegisterWindow<NewWorldWindow>();
    RegisterWindow<FlyRewardWindow>();
    RegisterWindow<AchievementWindow>();
    RegisterWindow<CEOUpgradeWindow>();
    RegisterWindow<CEOWindow>();
    RegisterWindow<GoldItemWindow>();
    RegisterWindow<MissionWindow>();
    RegisterWindow<RateWindow>();
    RegisterWindow<ShopWindow>();
    RegisterWindow<SpinWindow>();
    RegisterWindow<TipGiftWindow>();
    RegisterWindow<TipGuideWindow>();
    RegisterWindow<TipNewsWindow>();
    RegisterWindow<UpgradeWindow>();
}

void UiSetup::Init() {
    RegisterTypes();
    // A host that routes window requests itself (a test recording them) keeps its hooks.
    if (!WindowHooks::Installed()) {
        WindowMgr::InstallHooks();
    }
    // The offline manager asks for its window by name; the window pays for the absence it counted.
    WindowMgr::Instance().SetHookOpener(OfflineMgr::OFFLINE_WINDOW, [] {
        // This window needs the absence time as an argument, which opening by name alone cannot
        // pass. The time is read when the request arrives, not when Init runs. If there is no
        // window instance, the request ends here.
        if (OfflineWindow *win = OfflineWindow::Instance()) {
            win->OpenWindow(OfflineMgr::Instance().LastOffTime());
        }
    });
    UIRootTwoD *root = UIRootTwoD::Create();
    // The sound cues live on the root's object, so without a root none are made and
    // SoundCues::Play does nothing.
    if (root != nullptr && !SoundCues::HasInstance()) {
        root->GetGameObject()->AddComponent<SoundCues>();
    }
    // Runs on every Init, handing the ad manager a newly made provider together with its
    // ownership.
    AdManager::Instance().SetProvider(std::make_unique<SponsorAdProvider>());
}
