#pragma once
// Per-world production achievements: every produced item counts against the
// current world's set; claims raise the world's profit factor; entering a
// later world closes the earlier worlds' open achievements. Counts are stored
// on SaveGame and by the periodic save (every few seconds of play), so a crash
// loses little.
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"
#include "meta/AchievementInfo.h"

#include <memory>
#include <vector>

class AchievementMgr : public Singleton<AchievementMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // Queries for the economy and the screens
    float GetProfit(int worldID) const;
    // The window's list: this world and later worlds up to 102, all states.
    std::vector<AchievementData *> GetDataList() const;
    int GetCanCompleteCount() const;
    AchievementInfo *GetInfo(int worldID) const;

    // Stores every count that changed since it was last stored.
    void SaveData();

private:
    void InitDic();
    void OnSaveGame(const MsgArgs &args);
    void OnWorldChange(const MsgArgs &args);
    void OnAddAchievement(const MsgArgs &args);

    std::vector<std::unique_ptr<AchievementInfo>> infoDic; // worlds in table order
    SubscriptionSet subscriptions;
};
