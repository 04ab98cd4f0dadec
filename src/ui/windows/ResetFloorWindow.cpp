/*
 * Turns a floor's prestige level into the texts and badge of the offer, and raises that level once
 * the rewarded ad pays out. SetData keeps the floor and redraws through Refresh; the reset click
 * later acts on the same kept pointer. The window does not own the floor, so the floor has to stay
 * alive for as long as the window may use it.
 */
#include "ui/windows/ResetFloorWindow.h"

#include "ads/AdManager.h"
#include "economy/FloorInfo.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/RewardedAd.h"

#include <cmath>

namespace {
constexpr ChildPath<host::Text> TXT_CUR_STAGE{"Root/BG/txtCurStage"};
constexpr ChildPath<host::Text> TXT_NEXT_STAGE{"Root/BG/BG/txtNextStage"};
constexpr ChildPath<host::Text> TXT_PROFIT{"Root/BG/BG/txtProfit"};
constexpr ChildPath<host::Image> IMG_ICON{"Root/BG/BG/imgIcon"};
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::Button> BTN_RESET{"Root/BG/Buttons/btnAD"};
} // namespace

std::span<const ChildControl> ResetFloorWindow::ChildControls() const {
    static const ChildControl controls[] = {TXT_CUR_STAGE, TXT_NEXT_STAGE, TXT_PROFIT,
                                            IMG_ICON,      BTN_CLOSE,      BTN_RESET};
    return controls;
}

void ResetFloorWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtCurStage = TXT_CUR_STAGE.Bind(go);
    txtNextStage = TXT_NEXT_STAGE.Bind(go);
    txtProfit = TXT_PROFIT.Bind(go);
    imgIcon = IMG_ICON.Bind(go);
    btnClose = BTN_CLOSE.Bind(go);
    btnReset = BTN_RESET.Bind(go);
}

void ResetFloorWindow::SetData(FloorInfo *info) {
    floorInfo = info;
    Refresh();
}

// A factor of 1.15 gives about 14.999999999999991 in floating point; rounding first makes it 15
// and the text "Profit + 15%", where the cast alone would cut it to 14.
std::string ResetFloorWindow::ProfitText(double factor) {
    // std::round halves away from zero, as the "0%" format does.
    const double percent = std::round((factor - 1.0) * 100.0);
    return Util::Format("Profit + {0}", {std::to_string(static_cast<long long>(percent)) + "%"});
}

void ResetFloorWindow::Refresh() {
    if (floorInfo == nullptr) {
        return;
    }
    // At level 2 the current line reads "Stage 2 - MAX", the next line "Stage 3", and the badge
    // sprite is "ranking3". The profit is also that of level 3, so badge, stage and gain describe
    // the same step.
    const int lv = floorInfo->PrestigeLv();
    const int next = lv + 1;
    const std::string badge = "ranking" + std::to_string(next);
    Util::SetSprite(imgIcon, badge, "UI");
    Util::SetText(txtCurStage, "Stage {0} - {1}", {std::to_string(lv), "MAX"});
    Util::SetText(txtNextStage, "Stage {0}", {std::to_string(next)});
    Util::SetText(txtProfit, ProfitText(floorInfo->GetPrestigeProfit(next)));
}

std::span<const WindowWire<ResetFloorWindow>> ResetFloorWindow::Wires() const {
    static constexpr WindowWire<ResetFloorWindow> wires[] = {
        {BTN_CLOSE, &ResetFloorWindow::CloseWindow},
        {BTN_RESET, &ResetFloorWindow::OnResetClick},
    };
    return wires;
}

void ResetFloorWindow::OnResetClick() {
    // The floor is tested when the reward comes in and not at the tap, because its state can
    // change while the ad plays. The window closes whether or not the upgrade went through.
    RewardedAd::Offer(AdManager::PRESTIGE, [this] {
        // A second tap before the first ad's reward came in plays a second ad; its reward
        // finds the floor already reset to level 1 and buys nothing.
        if (floorInfo != nullptr && floorInfo->IsMax() && !floorInfo->IsPrestigeMax()) {
            floorInfo->PrestigeUpgrade();
        }
        CloseWindow();
    });
}
