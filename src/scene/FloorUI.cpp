/*
 * Draws the card of one floor: income, level, upgrade cost, stars, progress, medal and two
 * buttons. The constructor binds the children and wires the clicks once; SetData then ties the
 * card to a floor, and Refresh reads the values anew from FloorInfo. A null FloorInfo marks an
 * idle card, on which Refresh and the click handlers do nothing.
 */
#include "scene/FloorUI.h"

#include "economy/FloorInfo.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/Text.h"
#include "scene/OverlayClicks.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/ResetFloorWindow.h"

#include <string>

std::span<const ChildControl> FloorUI::ChildControls() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const ChildControl controls[] = {IMG_BTN,    FILL_BG, IMG_FILL, IMG_MEDAL, TXT_COST,   TXT_LEVEL,
                                            TXT_INCOME, STARS,   PS_COIN,  BTN_RESET, BTN_UPGRADE};
    return controls;
}

FloorUI::FloorUI(host::GameObject *root)
    : ItemGO(root), Trans(root != nullptr ? &root->GetTransform() : nullptr) {
    imgBtn = IMG_BTN.Bind(root);
    fillBG = FILL_BG.Bind(root);
    imgFill = IMG_FILL.Bind(root);
    imgMedal = IMG_MEDAL.Bind(root);
    txtCost = TXT_COST.Bind(root);
    txtLevel = TXT_LEVEL.Bind(root);
    txtIncome = TXT_INCOME.Bind(root);
    psCoin = PS_COIN.Bind(root);
    btnReset = BTN_RESET.Bind(root);
    btnUpgrade = BTN_UPGRADE.Bind(root);
    if (host::GameObject *stars = STARS.Bind(root)) {
        startsTR = &stars->GetTransform();
        for (int i = 0; i < stars->ChildCount(); ++i) {
            // The part that Refresh switches is the first child of each star; a star without one
            // gets no entry.
            if (host::GameObject *on = stars->GetChild(i)->GetChild(0)) {
                starList.push_back(&on->GetTransform());
            }
        }
    }
    WireOverlayClicks<FloorUI>(this,
                               {{btnReset, &FloorUI::OnResetClick}, {btnUpgrade, &FloorUI::OnUpgradeClick}});
}

void FloorUI::SetData(::FloorView *view, ::FloorInfo *floorInfo) {
    FloorView = view;
    FloorInfo = floorInfo;
    if (FloorInfo == nullptr) {
        host::Log::Error("FloorInfo is null!");
        return;
    }
    // Filled before the card is switched on, so values of the previous floor do not show.
    Refresh();
    if (ItemGO != nullptr) {
        ItemGO->SetActive(true);
    }
}

void FloorUI::Refresh() {
    if (FloorInfo == nullptr) {
        return;
    }
    const ToolMgr &tool = ToolMgr::Instance();
    Util::SetText(txtIncome, tool.ACNum(FloorInfo->GetPerSecondIncome(), false, 3) + "/s");
    Util::SetText(txtLevel, "Level {0}", {std::to_string(FloorInfo->Level())});
    Util::SetText(txtCost, FloorInfo->IsMax() ? std::string("Max")
                                              : tool.ACNum(FloorInfo->GetUpgradeCost(), false, 3));
    Util::SetRGB(imgBtn, tool.HexToColor(FloorInfo->CanUpgrade() ? COLOR_UNLOCK : COLOR_LOCK));
    const int shown = FloorInfo->GetShowStep();
    for (size_t i = 0; i < starList.size(); ++i) {
        // i counts from 0, shown from 1: with shown = 3 the entries 0, 1 and 2 are on and entry 3
        // is off.
        Util::SetExpandActive(starList[i]->GetGameObject(), static_cast<int>(i) + 1 <= shown);
    }
    if (imgFill != nullptr) {
        imgFill->SetFillAmount(FloorInfo->GetStepProgress());
    }
    RefreshButtons();
}

void FloorUI::RefreshButtons() {
    // At top level the reset button replaces the upgrade button while the prestige level is below
    // the floor's ID. Floor 3 offers it at prestige 0 to 2; at 3 the upgrade button returns, with
    // "Max" as its cost. FloorInfo must not be null here, which Refresh has checked.
    const bool offerPrestige = FloorInfo->IsMax() && FloorInfo->PrestigeLv() < FloorInfo->GetFloorID();
    Util::SetExpandActive(btnUpgrade != nullptr ? btnUpgrade->GetGameObject() : nullptr, !offerPrestige);
    Util::SetExpandActive(btnReset != nullptr ? btnReset->GetGameObject() : nullptr, offerPrestige);
    const int prestige = FloorInfo->PrestigeLv();
    if (imgMedal != nullptr) {
        Util::SetExpandActive(imgMedal->GetGameObject(), prestige > 0);
        if (prestige > 0) {
            // Prestige 2 gives the sprite name "ranking2"; at 0 the medal is hidden and no sprite
            // is set.
            const std::string medal = "ranking" + std::to_string(prestige);
            Util::SetSprite(imgMedal, medal, "UI");
        }
    }
}

void FloorUI::ClearData() {
    FloorView = nullptr;
    FloorInfo = nullptr;
    if (ItemGO != nullptr) {
        ItemGO->SetActive(false);
    }
}

void FloorUI::OnUpgradeClick() {
    if (FloorInfo == nullptr || !FloorInfo->CanUpgrade()) {
        return;
    }
    // A false CanUpgrade has already ended the click silently; only a failed TryUpgrade shows the
    // tip. Coin effect and vibration follow a successful upgrade alone.
    if (!FloorInfo->TryUpgrade()) {
        MsgTipWindow::Instance()->ShowTip("Not much cash");
        return;
    }
    if (psCoin != nullptr) {
        psCoin->Play();
    }
    SettingsMgr::Instance().PlayVibrate(VibrateKind::LightImpact);
}

void FloorUI::OnResetClick() {
    if (FloorInfo == nullptr) {
        return;
    }
    // The window is opened first, then given the floor.
    WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
    if (ResetFloorWindow *window = ResetFloorWindow::Instance()) {
        window->SetData(FloorInfo);
    }
}
