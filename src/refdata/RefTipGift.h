#pragma once
// A gift tip.
// Row of the "tipgift" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefTipGift : public RefRecord<RefTipGift> {
public:
    static constexpr std::string_view CLASS_NAME = "RefTipGift";

    // Columns, in reading order
    int32_t Index = 0;           // gift number
    ::TipGiftType TipGiftType{}; // kind of gift
    std::string Desc;            // display text

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
