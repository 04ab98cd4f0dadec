/*
 * Sorts achievement records into one info per world and connects them to game messages, periodic
 * saving and the economy's profit lookup. Incoming counts go to the current world only, while
 * saving covers every world. Init must run before the lists or profits are read, and Clear undoes
 * its message and save registrations.
 */
#include "meta/AchievementMgr.h"

#include "economy/EconomyBonuses.h"
#include "economy/FactoryMgr.h"
#include "economy/PeriodicSave.h"
#include "refdata/RefAchievement.h"

namespace {
constexpr int LAST_PREVIEW_WORLD = 102;
}

void AchievementMgr::Init() {
    // Each floor's achievement factor reads its world's claimed profit through this.
    EconomyBonuses::SetAchievement([](int worldID) { return AchievementMgr::Instance().GetProfit(worldID); });
    // Built before the handlers are registered, so a message finds its world's info.
    InitDic();
    InitMsg();
    // Counts change in memory with every item; a crash loses at most one interval.
    PeriodicSave::Instance().Add(this, [this] { SaveData(); });
}

void AchievementMgr::Clear() {
    ClearMsg();
    // The save callback captures this object, so it must not stay registered after Clear.
    PeriodicSave::Instance().Remove(this);
}

void AchievementMgr::InitMsg() {
    static constexpr MsgHandler<AchievementMgr> handlers[] = {
        {SendType::SaveGame, &AchievementMgr::OnSaveGame},
        {SendType::WorldChange, &AchievementMgr::OnWorldChange},
        {SendType::AddAchievement, &AchievementMgr::OnAddAchievement},
    };
    subscriptions.Register(this, handlers);
}

void AchievementMgr::ClearMsg() { subscriptions.Clear(); }

void AchievementMgr::InitDic() {
    // Destroys the earlier infos, so pointers handed out by GetInfo or GetDataList become invalid.
    infoDic.clear();
    for (const auto &[key, rec] : RefAchievement::cacheMap) {
        const RefAchievement *ref = &rec;
        AchievementInfo *info = GetInfo(ref->WorldID);
        if (info == nullptr) {
            infoDic.push_back(std::make_unique<AchievementInfo>(ref->WorldID));
            info = infoDic.back().get();
        }
        info->InitAchievement(ref);
    }
}

AchievementInfo *AchievementMgr::GetInfo(int worldID) const {
    for (const auto &info : infoDic) {
        if (info->worldID == worldID) {
            return info.get();
        }
    }
    return nullptr;
}

float AchievementMgr::GetProfit(int worldID) const {
    AchievementInfo *info = GetInfo(worldID);
    // A world without achievements yields 0.
    return info == nullptr ? 0.0f : info->TotalProfit;
}

std::vector<AchievementData *> AchievementMgr::GetDataList() const {
    std::vector<AchievementData *> list;
    int world = FactoryMgr::Instance().CurWorldID();
    for (const auto &info : infoDic) {
        // The current world is listed even when it lies past LAST_PREVIEW_WORLD; the limit applies
        // only to later worlds.
        if (info->worldID == world || (info->worldID > world && info->worldID <= LAST_PREVIEW_WORLD)) {
            for (const auto &data : info->dataList) {
                list.push_back(data.get());
            }
        }
    }
    return list;
}

int AchievementMgr::GetCanCompleteCount() const {
    // Counts the current world alone, unlike GetDataList, which also lists later ones.
    AchievementInfo *info = GetInfo(FactoryMgr::Instance().CurWorldID());
    if (info == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto &data : info->dataList) {
        if (data->CanComplete()) {
            ++count;
        }
    }
    return count;
}

void AchievementMgr::SaveData() {
    for (const auto &info : infoDic) {
        info->SaveData();
    }
}

void AchievementMgr::OnSaveGame(const MsgArgs &) { SaveData(); }

void AchievementMgr::OnWorldChange(const MsgArgs &) {
    int world = FactoryMgr::Instance().CurWorldID();
    for (const auto &info : infoDic) {
        // Closes what is still open in earlier worlds. Completed achievements keep their state, so
        // their profit remains.
        if (info->worldID < world) {
            info->Skip();
        }
    }
}

void AchievementMgr::OnAddAchievement(const MsgArgs &args) {
    AchievementInfo *info = GetInfo(FactoryMgr::Instance().CurWorldID());
    if (info != nullptr) {
        // The message carries type, product and amount, in that order.
        info->AddAchievement(args[0].AsEnum<AchievementType>(), args[1].AsInt(), args[2].AsInt());
    }
}
