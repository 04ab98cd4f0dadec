/*
 * Fills one upgrade record from its row: identity, texts, cost rule and effect.
 */
#include "refdata/RefUpgrade.h"

void RefUpgrade::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetEnum<::ProfitType>("ProfitType");
    Max = GetInt("Max");
    // A float here, while RefFloor reads its column of the same name as an integer.
    GrindRate = GetFloat("GrindRate");
}
