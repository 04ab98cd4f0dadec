#pragma once
// A research upgrade: its cost rule, effect and level cap.
// Row of the "upgrade" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefUpgrade : public RefRecord<RefUpgrade> {
public:
    static constexpr std::string_view CLASS_NAME = "RefUpgrade";

    // Columns, in reading order
    int32_t Index = 0;           // upgrade number; part of the level's save key
    int32_t WorldID = 0;         // world in which it counts; 0 = every world
    ::UpgradeType UpgradeType{}; // paid with cash (Common) or diamonds (Epic)
    std::string Name;            // display name
    std::string Icon;            // sprite name
    std::string Desc;            // display format
    int32_t BaseCost = 0;        // base of the cost rule
    float Profit = 0;            // effect per level
    ::ProfitType ProfitType{};   // which value the upgrade feeds
    int32_t Max = 0;             // highest level
    float GrindRate = 0;         // growth factor of the cost rule

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
