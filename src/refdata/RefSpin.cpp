/*
 * Reads one wheel slice from its row, with its draw weight as an integer.
 */
#include "refdata/RefSpin.h"

void RefSpin::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}
