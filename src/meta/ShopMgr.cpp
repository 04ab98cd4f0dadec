/*
 * Builds the shop items from the table, grouped by type, and hands them out by type or id. The
 * items belong to itemInfoDic; callers get plain pointers, which stay valid until Init builds the
 * list again. The id of the item in use is kept only in the save, not in a field.
 */
#include "meta/ShopMgr.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "refdata/RefShop.h"

void ShopMgr::Init() {
    // Without this a second Init would list every item twice.
    itemInfoDic.clear();
    for (const auto &[key, rec] : RefShop::cacheMap) {
        const RefShop *ref = &rec;
        itemInfoDic[ref->ItemType].push_back(std::make_unique<ShopItemInfo>(ref));
    }
    // Neither message is sent by the running game; the listeners stay for the bus contract.
    static constexpr MsgHandler<ShopMgr> handlers[] = {
        {SendType::TryUnLockItem, &ShopMgr::OnTryUnLockItem},
        {SendType::TaskComplete, &ShopMgr::OnTaskComplete},
    };
    subscriptions.Register(this, handlers);
}

void ShopMgr::Clear() { ClearMsg(); }

void ShopMgr::ClearMsg() { subscriptions.Clear(); }

std::vector<ShopItemInfo *> ShopMgr::GetTypeList(ItemType type) const {
    std::vector<ShopItemInfo *> list;
    auto it = itemInfoDic.find(type);
    if (it != itemInfoDic.end()) {
        for (const auto &item : it->second) {
            list.push_back(item.get());
        }
    }
    // A type without items gives an empty list.
    return list;
}

ShopItemInfo *ShopMgr::GetItemInfo(int itemId) const {
    for (const auto &[type, list] : itemInfoDic) {
        // Items are keyed by type, not id, so each group is searched in turn.
        for (const auto &item : list) {
            if (item->refShop->ItemId == itemId) {
                return item.get();
            }
        }
    }
    return nullptr;
}

int ShopMgr::UseItemId() const { return LocalSave::GetInt(SaveKeys::USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(int itemId) {
    // Stored before the message, so a listener calling UseItemId gets the new id.
    LocalSave::SetInt(SaveKeys::USE_ITEM_ID, itemId);
    Send::SendMsg(SendType::UseItemChange, {itemId});
}

void ShopMgr::OnTryUnLockItem(const MsgArgs &) {}

void ShopMgr::OnTaskComplete(const MsgArgs &) {}
