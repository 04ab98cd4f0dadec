/*
 * Groups the achievements of one world, passes calls on to each, and keeps the summed profit of
 * the completed ones.
 */
#include "meta/AchievementInfo.h"

#include "framework/Send.h"
#include "refdata/RefAchievement.h"

void AchievementInfo::InitAchievement(const RefAchievement *ref) {
    // Each entry keeps a pointer to this object, so it must not move in memory.
    dataList.push_back(std::make_unique<AchievementData>(this, ref));
    if (dataList.back()->State() == AchievementState::Complete) {
        TotalProfit += ref->Profit;
    }
}

void AchievementInfo::AddAchievement(AchievementType type, int productID, int value) {
    for (const auto &data : dataList) {
        data->AddValue(type, productID, value);
    }
}

void AchievementInfo::CheckProfit() {
    float total = 0;
    for (const auto &data : dataList) {
        if (data->State() == AchievementState::Complete) {
            total += data->refAchievement->Profit;
        }
    }
    // Exact comparison works because both totals are summed from 0 in dataList order.
    if (total != TotalProfit) {
        TotalProfit = total;
        Send::SendMsg(SendType::AchievementProfitChange);
    }
}

void AchievementInfo::Skip() {
    for (const auto &data : dataList) {
        data->Skip();
    }
}

void AchievementInfo::SaveData() {
    for (const auto &data : dataList) {
        data->SaveData();
    }
}
