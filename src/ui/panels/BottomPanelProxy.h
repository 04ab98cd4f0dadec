#pragma once
// BottomPanelProxy: the main screen's bottom bar. Collects the current
// factory's cash (with a burst), moves between factories, and opens the shop,
// missions, research and achievements; its two badges count what is ready to
// claim. Listens from the main screen's OnOpen to its OnClose.
#include "framework/MsgArgs.h"
#include "ui/ChildControl.h"
#include "ui/WindowWiring.h"

#include <span>

namespace host {
class Button;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
} // namespace host

class BottomPanelProxy {
public:
    explicit BottomPanelProxy(host::GameObject *itemGO);

    // Activation with the main screen (listeners and clicks)
    void OnOpen();
    void OnClose();
    // Shows or hides the shop, collect, missions, research and achievement buttons together.
    void ShowBtn(bool isShow);
    // The children the bar binds, relative to its object (for the template contract test).
    static std::span<const ChildControl> ChildControls();
    // The clicks and messages the bar wires while the main screen is open, in order.
    std::span<const WindowWire<BottomPanelProxy>> Wires() const;

    host::GameObject *ItemGO = nullptr;
    host::Button *btnShop = nullptr;
    host::Button *btnMission = nullptr;
    host::Button *btnCollect = nullptr;
    host::Button *btnNext = nullptr;
    host::Button *btnPre = nullptr;
    host::Button *btnPortal = nullptr;
    host::Text *txtCoin = nullptr;
    host::Text *txtAchTip = nullptr;
    host::Text *txtMissionTip = nullptr;
    host::Transform *achTipTR = nullptr;
    host::Transform *missionTipTR = nullptr;
    host::ParticleSystem *psCoin = nullptr;
    host::Button *btnUpgrade = nullptr;
    host::Button *btnAchievement = nullptr;

private:
    void Refresh();
    void RefreshMissionTip();
    void RefreshAchievement();
    void RefreshFactoryCoin();
    void RefreshNavigation();

    // Clicks
    void OnBtnCollectClick();
    void OnBtnNextClick();
    void OnBtnPreClick();
    void OnBtnPortalClick();
    void OnBtnShopClick();
    void OnBtnMissionClick();
    void OnBtnUpgradeClick();
    void OnBtnAchievementClick();

    // Messages
    void OnAchievementChange(const MsgArgs &);
    void OnMissionTip(const MsgArgs &);
    void OnFloorUnlock(const MsgArgs &);
    void OnFactoryChange(const MsgArgs &);
    void OnFactoryCoinChange(const MsgArgs &);
    void OnUnlockAllView(const MsgArgs &);

    WindowWiring m_wiring;
};
