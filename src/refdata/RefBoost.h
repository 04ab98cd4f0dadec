#pragma once
// A boost: its timer, multiplier and duration.
// Row of the "boost" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefBoost : public RefRecord<RefBoost> {
public:
    static constexpr std::string_view CLASS_NAME = "RefBoost";

    // Columns, in reading order
    int32_t Index = 0;       // boost number
    ::BoostType BoostType{}; // boost timer the row feeds
    float Multiple = 0;      // multiplier while the boost runs
    int32_t Time = 0;        // seconds added to the timer
    std::string IconStr;     // icon sprite name

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
