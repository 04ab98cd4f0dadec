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
    // What the item is worth in seconds of the current total income: a time
    // warp pays its seconds at once; a boost adds (Multiple - 1) x its seconds
    // over playing without it. 0 for an item that pays no income.
    double GetIncomeSeconds() const;

    const RefShop *refShop;
    ShopItemState itemState;
};
