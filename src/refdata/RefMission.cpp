/*
 * Turns one mission row into typed fields: numbers, text and three enums.
 */
#include "refdata/RefMission.h"

void RefMission::LoadByLine(const TableRow &value, int _line) {
    // Comes first: this call alone is handed the row, while the getters take just a column name.
    RefBase::LoadByLine(value, _line);
    MissionId = GetInt("MissionId");
    MissionType = GetEnum<::MissionType>("MissionType");
    MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
    FactorId = GetInt("FactorId");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}
