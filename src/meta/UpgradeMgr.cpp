#include "meta/UpgradeMgr.h"

#include "economy/EconomyBonuses.h"
#include "economy/FactoryMgr.h"
#include "refdata/RefUpgrade.h"

namespace {
// Research of later worlds is listed (locked) only up to this world.
constexpr int LAST_PREVIEW_WORLD = 102;

bool CountsIn(const RefUpgrade *ref, int worldID) { return ref->WorldID == worldID || ref->WorldID == 0; }
} // namespace

void UpgradeMgr::Init() {
    // The floors and the factory manager read the world totals through this.
    EconomyBonuses::SetResearch([](ProfitType type) { return UpgradeMgr::Instance().GetProfit(type); });
    upgradeDic.clear();
    for (const auto &[key, rec] : RefUpgrade::cacheMap) {
        const RefUpgrade *ref = &rec;
        upgradeDic[ref->UpgradeType].push_back(std::make_unique<UpgradeInfo>(ref));
    }
}

std::vector<UpgradeInfo *> UpgradeMgr::GetTypeList(UpgradeType type) const {
    std::vector<UpgradeInfo *> list;
    auto it = upgradeDic.find(type);
    if (it == upgradeDic.end()) {
        return list;
    }
    int world = FactoryMgr::Instance().CurWorldID();
    for (const auto &info : it->second) {
        int id = info->refUpgrade->WorldID;
        if (type == UpgradeType::Epic || id == world || (id > world && id <= LAST_PREVIEW_WORLD)) {
            list.push_back(info.get());
        }
    }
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
