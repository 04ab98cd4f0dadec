/*
 * Copies the columns of one achievement row into the record through the typed readers of RefBase,
 * which need the base call to come first.
 */
#include "refdata/RefAchievement.h"

void RefAchievement::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    // The leading :: is needed because the member of the same name hides the enumeration inside
    // the class. An empty cell gives 0, which is Product, without an error.
    AchievementType = GetEnum<::AchievementType>("AchievementType");
    Desc = GetString("Desc");
    ProductID = GetInt("ProductID");
    Condition = GetInt("Condition");
    Profit = GetFloat("Profit");
    Difficulty = GetFloat("Difficulty");
}
