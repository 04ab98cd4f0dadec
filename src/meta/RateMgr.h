#pragma once
// The one-time rating question: opens the rate window when floor 1 reaches
// level 15 (the floor only asks while factory 1's second floor is locked), and
// hands a yes over to the platform's rating flow.
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"

#include <map>

class RateMgr : public Singleton<RateMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // Asks the store's rating flow to show; nothing is returned or awaited.
    void ShowRate();

    // Floor id -> the level at which the prompt opens.
    const std::map<int, int> &FloorLvDic() const { return floorLvDic; }

private:
    void OnShowRate(const MsgArgs &args);

    std::map<int, int> floorLvDic{{1, 15}};
    SubscriptionSet subscriptions;
};
