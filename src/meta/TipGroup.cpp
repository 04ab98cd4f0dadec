/*
 * Holds what the tip groups share: a uniform pick among usable tips, and the count of open tips
 * that the groups check before offering more.
 */
#include "meta/TipGroup.h"

#include "framework/Send.h"
#include "host/Random.h"
#include "host/Services.h"

#include <algorithm>

void TipGroup::RandomTip() {
    std::vector<TipInfo *> usable;
    for (const auto &tip : infoList) {
        if (tip->canUse) {
            usable.push_back(tip.get());
        }
    }
    if (usable.empty()) {
        return;
    }
    TipInfo *tip = usable[host::Services::Get().Rng().Range(0, static_cast<int>(usable.size()) - 1)];
    // Use() and the count come before the message, so a listener finds the tip already taken.
    tip->Use();
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, {tip});
}

void TipGroup::ChangeShowCount(int count) {
    // A window closed twice must not open room for extra tips.
    curShowCount = std::max(0, curShowCount + count);
}
