/*
 * Fills one map record from its table row, looking each value up by column name.
 */
#include "refdata/RefMap.h"

void RefMap::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    MapName = GetString("MapName");
    ShowZoo = GetBool("ShowZoo");
    FactoryType = GetEnum<::FactoryType>("FactoryType");
}
