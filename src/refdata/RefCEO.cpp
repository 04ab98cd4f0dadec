/*
 * Copies one CEO row into the record, with Skills kept as the raw comma-separated text, so whoever
 * uses the indexes has to split it.
 */
#include "refdata/RefCEO.h"

void RefCEO::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    Name = GetString("Name");
    Skills = GetString("Skills");
    // A cell that is not a number gives 0 without a message.
    Probability = GetInt("Probability");
    Cost = GetInt("Cost");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BuildingID = GetInt("BuildingID");
    BuildingName = GetString("BuildingName");
}
