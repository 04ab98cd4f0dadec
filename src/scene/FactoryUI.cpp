/*
 * Shows the floor a factory can unlock next, either with its price or with a running countdown and
 * ways to skip it. SetData stores the factory and calls RefreshUI, which picks the floor, places
 * the lock groups at its slot and shows one of them by the floor's state. RefreshUnlock updates
 * the permit groups and the countdown texts. The click handlers act on the floor that RefreshUI
 * stored last, so it has to run again when that floor changes.
 */
#include "scene/FactoryUI.h"

#include "ads/AdManager.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "refdata/RefFloor.h"
#include "scene/OverlayClicks.h"
#include "ui/windows/MsgTipWindow.h"

#include <cmath>
#include <cstdio>

std::span<const ChildControl> FactoryUI::ChildControls() {
    static const ChildControl controls[] = {
        TXT_TIME, TXT_COST,    TXT_SKIP_COST,   TXT_BUILDING_COST,       BTN_UNLOCK,
        LOCK,     TIME_LOCK,   BUILDING_PERMIT, BUILDING_PERMIT_PENDING, BTN_AD,
        BTN_SKIP, BTN_BUILDING};
    return controls;
}

host::Transform *FactoryUI::TransOf(host::GameObject *o) {
    return o != nullptr ? &o->GetTransform() : nullptr;
}

FactoryUI::FactoryUI(host::GameObject *root) : ItemGO(root), Trans(TransOf(root)) {
    txtTime = TXT_TIME.Bind(root);
    txtCost = TXT_COST.Bind(root);
    txtSkipCost = TXT_SKIP_COST.Bind(root);
    txtBuildingCost = TXT_BUILDING_COST.Bind(root);
    btnUnlock = BTN_UNLOCK.Bind(root);
    Lock = TransOf(LOCK.Bind(root));
    TimeLock = TransOf(TIME_LOCK.Bind(root));
    BuildingPermit = TransOf(BUILDING_PERMIT.Bind(root));
    BuildingPermitPending = TransOf(BUILDING_PERMIT_PENDING.Bind(root));
    btnAD = BTN_AD.Bind(root);
    btnSkip = BTN_SKIP.Bind(root);
    btnBuilding = BTN_BUILDING.Bind(root);
    // The button pointers are read here, so this has to follow the binds above.
    WireOverlayClicks<FactoryUI>(this, {{btnUnlock, &FactoryUI::OnUnlockClick},
                                        {btnBuilding, &FactoryUI::OnBuildingUnlockClick},
                                        {btnAD, &FactoryUI::OnADClick},
                                        {btnSkip, &FactoryUI::OnSkipClick}});
}

// The leading :: is needed because members with the same names hide the types inside this class.
void FactoryUI::SetData(::FactoryView *view, ::FactoryInfo *factoryInfo) {
    FactoryView = view;
    FactoryInfo = factoryInfo;
    if (ItemGO != nullptr) {
        // Switched on before the refresh, because RefreshUnlock returns early while the root is
        // inactive. RefreshUI hides it again if there is no floor to show.
        ItemGO->SetActive(true);
    }
    RefreshUI();
}

// Slots lie on a straight line, with k counted from 0: k = 0 gives (-1, 25, 5) and k = 2 gives
// (-2, 451, -239).
glm::vec3 FactoryUI::SlotPosition(int k) {
    const float f = static_cast<float>(k);
    return {-1.0f - 0.5f * f, 25.0f + 213.0f * f, 5.0f - 122.0f * f};
}

std::string FactoryUI::CostText() const {
    const double cost = FloorInfo->GetUnlockCost();
    return cost <= 0 ? std::string("Free") : ToolMgr::Instance().ACNum(cost, false, 3);
}

void FactoryUI::RefreshUI() {
    if (FactoryInfo == nullptr) {
        host::Log::Error("FactoryInfo is null!");
        return;
    }
    FloorInfo = FactoryInfo->GetLastFloor(false);
    if (FloorInfo == nullptr) {
        if (ItemGO != nullptr) {
            // With no floor left the root is hidden, and the null FloorInfo makes the click
            // handlers return at once.
            ItemGO->SetActive(false);
        }
        return;
    }
    // The fallback of 10 also keeps the modulo below from dividing by zero.
    const int count = FactoryInfo->MAX_FLOOR_COUNT > 0 ? FactoryInfo->MAX_FLOOR_COUNT : 10;
    const int position = FloorInfo->RefFloor->FloorID % count;
    // Floor ids wrap within a factory, and a remainder of 0 means the last slot. With 10 floors,
    // id 13 gives position 3 and slot 2, while id 20 gives 0, read as 10, and slot 9.
    const glm::vec3 slot = SlotPosition((position == 0 ? count : position) - 1);
    for (host::Transform *group : {Lock, TimeLock}) {
        if (group != nullptr) {
            group->SetLocalPosition(slot);
        }
    }
    const bool counting = FloorInfo->State == FloorState::WaitCutDown;
    if (!counting) {
        Util::SetText(txtCost, CostText());
    } else {
        RefreshUnlock();
    }
    Util::SetExpandActive(Lock != nullptr ? Lock->GetGameObject() : nullptr, !counting);
    Util::SetExpandActive(TimeLock != nullptr ? TimeLock->GetGameObject() : nullptr, counting);
}

void FactoryUI::RefreshUnlock() {
    if (ItemGO == nullptr || !ItemGO->ActiveSelf() || FloorInfo == nullptr) {
        return;
    }
    const bool counting = FloorInfo->State == FloorState::WaitCutDown;
    Util::SetExpandActive(BuildingPermit != nullptr ? BuildingPermit->GetGameObject() : nullptr, !counting);
    Util::SetExpandActive(BuildingPermitPending != nullptr ? BuildingPermitPending->GetGameObject() : nullptr,
                          counting);
    if (!counting) {
        Util::SetText(txtBuildingCost, CostText());
        return;
    }
    // The share still to go times the total, turned into seconds by the factor 60. A
    // TotalUnlockTime of 90 at progress 0.25 leaves 4050 s, shown as 1:07:30.
    const double remaining =
        (1.0 - static_cast<double>(FloorInfo->GetUnlockTimeProgress())) * FloorInfo->TotalUnlockTime * 60.0;
    Util::SetText(txtTime, FormatCountdown(remaining));
    Util::SetText(txtSkipCost, ToolMgr::Instance().ACNum(FloorInfo->GetSkipUnlockTimeCost(), false, 3));
}

std::string FactoryUI::FormatCountdown(double seconds) {
    // Whole milliseconds first, so that 5399.9999 s of float noise still reads 1:30:00.
    const double ms = std::round((seconds > 0 ? seconds : 0.0) * 1000.0);
    // Part seconds are cut off, so 59.9 s reads 0:00:59. Negative input reads 0:00:00, and hours
    // are neither padded nor wrapped, so 100 hours reads 100:00:00.
    const long long total = static_cast<long long>(ms / 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// Only hides the root, which also stops RefreshUnlock. The factory and floor pointers stay set
// until the next SetData or RefreshUI.
void FactoryUI::ClearData() {
    if (ItemGO != nullptr) {
        ItemGO->SetActive(false);
    }
}

void FactoryUI::OnUnlockClick() {
    if (FactoryInfo == nullptr || FloorInfo == nullptr) {
        return;
    }
    // Checked before trying, so that a player short of cash gets a tip.
    if (!FloorInfo->CanUnlock()) {
        MsgTipWindow::Instance()->ShowTip("Not much cash");
        return;
    }
    FloorInfo->TryUnlock(false, false);
}

void FactoryUI::OnBuildingUnlockClick() { OnUnlockClick(); }

void FactoryUI::OnSkipClick() {
    if (FloorInfo == nullptr) {
        return;
    }
    if (!FloorInfo->CanSkipUnlockTime()) {
        MsgTipWindow::Instance()->ShowTip("Not much diamonds");
        return;
    }
    FloorInfo->TrySkipUnlockTime(UnLockType::Diamond);
}

void FactoryUI::OnADClick() {
    if (FloorInfo == nullptr) {
        return;
    }
    if (!AdManager::Instance().IsRewardADReady()) {
        MsgTipWindow::Instance()->ShowTip("Please wait, AD not ready");
        return;
    }
    ::FloorInfo *floor = FloorInfo;
    // The callback keeps the floor the ad was started for, since RefreshUI may point FloorInfo at
    // another one before the ad ends. That floor must still exist when the reward arrives.
    AdManager::Instance().ShowRewardAD(
        "skip_unlock_time", [floor] { floor->TrySkipUnlockTime(UnLockType::AD); }, nullptr);
}
