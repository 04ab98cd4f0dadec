/*
 * Groups the research rows by kind and answers what they add up to in the current world. Init
 * fills the lists from the upgrade table, which must be loaded by then, and hooks GetProfit into
 * the economy. The totals are summed afresh on each call, so a level or world change shows at
 * once.
 */
#include "meta/UpgradeMgr.h"

#include "economy/EconomyBonuses.h"
#include "economy/FactoryMgr.h"
#include "refdata/RefUpgrade.h"

#include <algorithm>

namespace {
// Research of later worlds is listed (locked) only up to this world.
constexpr int LAST_PREVIEW_WORLD = 102;

// World 0 marks research that holds in every world.
bool CountsIn(const RefUpgrade *ref, int worldID) { return ref->WorldID == worldID || ref->WorldID == 0; }
} // namespace

void UpgradeMgr::Init() {
    // The floors and the factory manager read the world totals through this.
    EconomyBonuses::SetResearch([](ProfitType type) { return UpgradeMgr::Instance().GetProfit(type); });
    // This destroys the old UpgradeInfo objects, so pointers from GetTypeList or GetInfo must not
    // be kept across a second Init.
    upgradeDic.clear();
    for (const auto &[key, rec] : RefUpgrade::cacheMap) {
        const RefUpgrade *ref = &rec;
        auto it = std::find_if(upgradeDic.begin(), upgradeDic.end(),
                               [ref](const auto &entry) { return entry.first == ref->UpgradeType; });
        if (it == upgradeDic.end()) {
            it = upgradeDic.insert(upgradeDic.end(), {ref->UpgradeType, UpgradeList()});
        }
        // Creating the entry also reads its saved level; appending keeps table order within the
        // kind.
        it->second.push_back(std::make_unique<UpgradeInfo>(ref));
    }
}

const UpgradeMgr::UpgradeList *UpgradeMgr::FindList(UpgradeType type) const {
    for (const auto &[kind, list] : upgradeDic) {
        if (kind == type) {
            return &list;
        }
    }
    return nullptr;
}

std::vector<UpgradeInfo *> UpgradeMgr::GetTypeList(UpgradeType type) const {
    std::vector<UpgradeInfo *> list;
    const UpgradeList *stored = FindList(type);
    if (stored == nullptr) {
        return list;
    }
    int world = FactoryMgr::Instance().CurWorldID();
    for (const auto &info : *stored) {
        int id = info->refUpgrade->WorldID;
        // In world 101 this lists the common rows of 101 and 102. From 102 on, only the current
        // world's rows remain.
        if (type == UpgradeType::Epic || id == world || (id > world && id <= LAST_PREVIEW_WORLD)) {
            list.push_back(info.get());
        }
    }
    // Only epic and common research has a display list; another kind comes back empty.
    if (type != UpgradeType::Epic && type != UpgradeType::Common) {
        list.clear();
    }
    return list;
}

float UpgradeMgr::GetProfit(ProfitType type) const {
    int world = FactoryMgr::Instance().CurWorldID();
    float sum = 0;
    for (const auto &[kind, list] : upgradeDic) {
        for (const auto &info : list) {
            const RefUpgrade *ref = info->refUpgrade;
            if (CountsIn(ref, world) && ref->ProfitType == type) {
                // Profit is per level: 0.05 at level 4 plus 0.1 at level 2 gives 0.4.
                sum += ref->Profit * static_cast<float>(info->Lv());
            }
        }
    }
    return sum;
}

int UpgradeMgr::GetCanUpgradeCount() const {
    int world = FactoryMgr::Instance().CurWorldID();
    int count = 0;
    for (const auto &[kind, list] : upgradeDic) {
        for (const auto &info : list) {
            // Pricing a common row calls GetProfit for the research discount, so this scan can run
            // another full scan per row.
            if (CountsIn(info->refUpgrade, world) && info->CanUpgrade()) {
                ++count;
            }
        }
    }
    return count;
}

UpgradeInfo *UpgradeMgr::GetInfo(int index) const {
    for (const auto &[kind, list] : upgradeDic) {
        for (const auto &info : list) {
            if (info->refUpgrade->Index == index) {
                return info.get();
            }
        }
    }
    return nullptr;
}
