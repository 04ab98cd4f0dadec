#pragma once
// A scripted mission: what it counts, its target and reward.
// Row of the "mission" table, keyed by MissionId.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefMission : public RefRecord<RefMission> {
public:
    static constexpr std::string_view CLASS_NAME = "RefMission";

    // Columns, in reading order
    int32_t MissionId = 0;           // mission number; part of the mission's save key
    ::MissionType MissionType{};     // what is counted
    ::MissionMethod MissionMethod{}; // carried in the record
    int32_t FactorId = 0;            // factory the mission refers to; 0 = none
    int32_t Condition = 0;           // target value
    std::string Desc;                // description format
    ::RewardType RewardType{};       // reward kind
    int32_t RewardValue = 0;         // reward amount

    // Loading
    std::string_view GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const TableRow &value, int line) override;
};
