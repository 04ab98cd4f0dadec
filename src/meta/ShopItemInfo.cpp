/*
 * Represents one shop row: its state from the save, whether its condition holds, what buying it
 * does and what it is worth. UnLock does not check the balance, so CanUnLock has to be asked
 * first. The row's Value has two meanings: seconds of income for a time warp, and the key of a
 * RefBoost row for a boost.
 */
#include "meta/ShopItemInfo.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/Log.h"
#include "refdata/RefBoost.h"
#include "refdata/RefEnums.h"
#include "refdata/RefShop.h"

#include <fmt/format.h>

ShopItemInfo::ShopItemInfo(const RefShop *ref) : refShop(ref) {
    itemState = LocalSave::GetBool(SaveKeys::UnLockItemId(ref->ItemId), false) ? ShopItemState::CanUse
                                                                               : ShopItemState::Lock;
    // Checked last, so the item in use shows as InUse whether or not its unlock flag is stored.
    if (LocalSave::GetInt(SaveKeys::USE_ITEM_ID, 0) == ref->ItemId) {
        itemState = ShopItemState::InUse;
    }
}

bool ShopItemInfo::CanUnLock() const {
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return true;
    case UnLockType::Gold:
        return CurrencyMgr::Instance().Gold() >= refShop->Param;
    case UnLockType::Diamond:
        return CurrencyMgr::Instance().Diamond() >= refShop->Param;
    case UnLockType::Task:
        // The game has no tasks.
        host::Log::Error("taskinfo is null:" + std::to_string(refShop->Param));
        return false;
    default:
        host::Log::Error("not define type:" + EnumText(refShop->UnLockType));
        return false;
    }
}

std::string ShopItemInfo::UnLock() {
    std::string message;
    if (refShop->UnLockType == UnLockType::Diamond) {
        CurrencyMgr::Instance().MinusDiamond(refShop->Param);
    }
    if (refShop->ItemType == ItemType::Boost) {
        BoostMgr::Instance().AddBoost(refShop->Value, true, true);
        message = fmt::format("Get {} Boost!", refShop->Desc);
    } else if (refShop->ItemType == ItemType::TimeWarp) {
        // Priced at the income of this moment: 50 per second with a Value of 3600 gives 180000
        // cash.
        double cash = FactoryMgr::Instance().FactorysPerSecondIncome() * refShop->Value;
        CurrencyMgr::Instance().AddCoin(cash);
        message = fmt::format("Get {} Cash!", ToolMgr::Instance().ACNum(cash, false, 3));
    }
    // itemState is sent as it was before the purchase; buying does not change it, so the item can
    // be bought again.
    Send::SendMsg(SendType::UnLockItemSuccess, {itemState});
    return message;
}

double ShopItemInfo::GetIncomeSeconds() const {
    if (refShop->ItemType == ItemType::TimeWarp) {
        return static_cast<double>(refShop->Value);
    }
    if (refShop->ItemType != ItemType::Boost) {
        return 0;
    }
    const RefBoost *boost = RefBoost::cacheMap.Find(refShop->Value);
    if (!boost) {
        return 0;
    }
    // Only the gain over normal play counts: a multiple of 3 for 600 seconds is worth (3 - 1) *
    // 600 = 1200 seconds.
    return (static_cast<double>(boost->Multiple) - 1.0) * static_cast<double>(boost->Time);
}
