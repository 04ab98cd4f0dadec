#pragma once
// One shop item: a time warp (cash worth some seconds of income) or a boost,
// usually for diamonds. Items can be bought any number of times.
#include "meta/MetaEnums.h"

#include <string>

class RefShop;

class ShopItemInfo {
public:
    explicit ShopItemInfo(const RefShop *ref);

    // Whether the item's condition holds now (has no side effects beyond a log).
    bool CanUnLock() const;
    // The purchase: pays, applies, sends UnLockItemSuccess. Returns the
    // confirmation the shop window shows ("Get 9K Cash!").
    std::string UnLock();

    const RefShop *refShop;
    ShopItemState itemState;
};
