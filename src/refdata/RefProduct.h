#pragma once
// Production speed of a floor at one level.
// Row of the "product" table, keyed by Lv.
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefProduct : public RefRecord<RefProduct> {
public:
    static constexpr std::string_view CLASS_NAME = "RefProduct";

    // Columns, in reading order
    int32_t Lv = 0;  // floor level the row applies to
    float Speed = 0; // production speed: one item every 2 / Speed seconds

    // Loading
    std::string_view GetFirstKeyName() const override { return "Lv"; }
    void LoadByLine(const TableRow &value, int line) override;
};
