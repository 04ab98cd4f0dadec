/*
 * Fills one shop record from its row; what Param and Value mean depends on the two enums.
 */
#include "refdata/RefShop.h"

void RefShop::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}
