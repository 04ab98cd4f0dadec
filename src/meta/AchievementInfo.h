#pragma once
// The achievements of one world and the profit factor their claims grant.
#include "meta/AchievementData.h"
#include "refdata/RefEnums.h"

#include <memory>
#include <vector>

class RefAchievement;

class AchievementInfo {
public:
    explicit AchievementInfo(int worldID) : worldID(worldID) {}

    void InitAchievement(const RefAchievement *ref);
    void AddAchievement(AchievementType type, int productID, int value);
    // Recomputes TotalProfit; sends AchievementProfitChange when it changed.
    void CheckProfit();
    // Closes every open achievement of the world for good.
    void Skip();
    void SaveData();

    int worldID;
    std::vector<std::unique_ptr<AchievementData>> dataList;
    float TotalProfit = 0;
};
