#pragma once
// UpgradeWindow: research, in two tabs (common upgrades for cash, epic ones
// for diamonds). Cash and diamond changes redraw the tab they pay for, a
// purchase redraws both.
#include "framework/MsgArgs.h"
#include "refdata/RefEnums.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/windows/UpgradePanelProxy.h"

#include <memory>

namespace host {
class Button;
}

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
public:
    static constexpr const char *CLASS_NAME = "UpgradeWindow";

    // Switches the tab; nothing when it is already shown.
    void ChangeUpgradeType(UpgradeType type);

    host::Button *btnClose = nullptr;
    std::unique_ptr<UpgradePanelProxy> common;
    std::unique_ptr<UpgradePanelProxy> epic;
    UpgradeType upgradeType = UpgradeType::Common;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnClose() override;
    std::span<const WindowWire<UpgradeWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

    UpgradeWindow() = default;
    // A copy binds its own panels in its InitCtrl.
    UpgradeWindow(const UpgradeWindow &other) : BaseWindowWrapper(other) {}

private:
    void ShowTab();
    void OnGoldChange(const MsgArgs &args);
    void OnDiamondChange(const MsgArgs &args);
    void OnResearchRefresh(const MsgArgs &args);
    void OnCloseClick();
};
