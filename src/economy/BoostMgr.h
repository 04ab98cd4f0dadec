#pragma once
// Boost items and their timers. Running boosts add their multipliers into one
// total that every factory applies when it credits an item (x2 and x5 running
// give 7); with none running the total is 1. Also paces the flying bonus
// offer: one at most every 60 s of play while none is on screen.
#include "economy/BoostInfo.h"
#include "economy/BoostTimer.h"
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BoostMgr : public Singleton<BoostMgr> {
public:
    static constexpr float MAX_SHOW_FLY_TIME = 60;

    // Lifecycle: Init builds one slot per boost row and one timer per type.
    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void Update();

    // Total multiplier
    void SetTotalMul();
    float GetTotalMul() const { return TotalMul() > 0 ? TotalMul() : 1.0f; }
    float TotalMul() const { return m_totalMul; }
    // "x" and the total when above 1; empty otherwise.
    std::optional<std::string> GetBoostMulDes() const;

    // Items and timers
    void AddTime(BoostType type, int64_t seconds);
    void AddBoost(int index, bool use, bool showTip);
    BoostInfo *GetInfo(int index) const;
    BoostTimer *GetTimer(BoostType type) const;
    const std::vector<std::unique_ptr<BoostInfo>> &InfoList() const { return infoList; }
    const std::vector<std::unique_ptr<BoostTimer>> &TimerList() const { return timerList; }
    // For the offline reward: (multiple, seconds left at the last save) of every
    // timer that had at least a second left, shortest first (ties in timer order).
    std::vector<std::pair<float, int64_t>> GetUseTimeDic() const;
    void QuitGame();

    // Bonus offer
    bool IsShowFly() const { return m_isShowFly; }

private:
    void UpdateFlyTime();
    void OnSaveGame(const MsgArgs &);
    void OnHideFlyReward(const MsgArgs &);

    std::vector<std::unique_ptr<BoostInfo>> infoList;
    std::vector<std::unique_ptr<BoostTimer>> timerList;
    bool m_isShowFly = false;
    float m_totalMul = 0;
    float curShowFlyTime = 0;
    SubscriptionSet subscriptions;
};
