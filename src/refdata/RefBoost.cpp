/*
 * Copies one boost row into the record; an empty BoostType cell gives 0, Boost_x2, without an
 * error.
 */
#include "refdata/RefBoost.h"

void RefBoost::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    BoostType = GetEnum<::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
}
