#pragma once
// All research upgrades by kind, and the world totals per effect that the
// economy reads (as 1 + T, as extra minutes, or as a price cut).
#include "framework/Singleton.h"
#include "meta/UpgradeInfo.h"
#include "refdata/RefEnums.h"

#include <memory>
#include <utility>
#include <vector>

class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
    // Lifecycle (the manager hears no message)
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Display list: every epic row; the common rows of this world and of later
    // worlds up to 102, in table order.
    std::vector<UpgradeInfo *> GetTypeList(UpgradeType type) const;
    // World total of an effect: upgrades of this world and of every world (0).
    float GetProfit(ProfitType type) const;
    // Upgrades valid here that are affordable now.
    int GetCanUpgradeCount() const;

    // The upgrade of a table row, or null.
    UpgradeInfo *GetInfo(int index) const;

private:
    using UpgradeList = std::vector<std::unique_ptr<UpgradeInfo>>;
    const UpgradeList *FindList(UpgradeType type) const;

    // Lists by kind, kinds in the order the table first names them: the world
    // totals are single-precision sums, and their order decides the last bit.
    std::vector<std::pair<UpgradeType, UpgradeList>> upgradeDic;
};
