#pragma once
// An achievement: what it counts, its goal and reward multiplier.
// Row of the "achievement" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefAchievement : public RefRecord<RefAchievement> {
public:
    static constexpr std::string_view CLASS_NAME = "RefAchievement";

    // Columns, in reading order
    int32_t Index = 0;                   // achievement number; part of its save keys
    int32_t WorldID = 0;                 // world the achievement belongs to
    ::AchievementType AchievementType{}; // what is counted
    std::string Desc;                    // description format
    int32_t ProductID = 0;               // product counted; 0 = any product
    int32_t Condition = 0;               // base goal
    float Profit = 0;                    // multiplier contribution granted when claimed
    float Difficulty = 0;                // goal factor

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
