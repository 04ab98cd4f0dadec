#pragma once
// One slice of the spin wheel.
// Row of the "spin" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefSpin : public RefRecord<RefSpin> {
public:
    static constexpr std::string_view CLASS_NAME = "RefSpin";

    // Columns, in reading order
    int32_t Index = 0;         // slice number
    ::RewardType RewardType{}; // prize kind
    int32_t Value = 0;         // prize amount
    int32_t Probability = 0;   // weight of the slice in the draw

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
