#pragma once
// The shop's items grouped by kind (time warps, boosts) in table order.
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"
#include "meta/ShopItemInfo.h"
#include "refdata/RefEnums.h"

#include <map>
#include <memory>
#include <vector>

class ShopMgr : public Singleton<ShopMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void InitMsg() {}
    void ClearMsg();

    // Items
    std::vector<ShopItemInfo *> GetTypeList(ItemType type) const;
    ShopItemInfo *GetItemInfo(int itemId) const;

    // The item in use (stored under "UseItemID"); setting it sends UseItemChange.
    int UseItemId() const;
    void SetUseItemId(int itemId);

private:
    void OnTryUnLockItem(const MsgArgs &args);
    void OnTaskComplete(const MsgArgs &args);

    std::map<ItemType, std::vector<std::unique_ptr<ShopItemInfo>>> itemInfoDic;
    SubscriptionSet subscriptions;
};
