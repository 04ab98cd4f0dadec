#pragma once
// A shop item: a time warp or a boost, and how it is obtained.
// Row of the "shop" table, keyed by ItemId.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefShop : public RefRecord<RefShop> {
public:
    static constexpr std::string_view CLASS_NAME = "RefShop";

    // Columns, in reading order
    int32_t ItemId = 0;        // item number; part of the item's save keys
    ::UnLockType UnLockType{}; // how the item is obtained
    ::ItemType ItemType{};     // time warp or boost
    int32_t Param = 0;         // price or condition value
    int32_t Value = 0;         // seconds of income (time warp) or RefBoost index (boost)
    std::string Desc;          // display name

    // Loading
    std::string_view GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const TableRow &value, int line) override;
};
