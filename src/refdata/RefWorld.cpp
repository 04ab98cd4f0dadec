/*
 * Fills one world record from its row, including the bounds of its factory range.
 */
#include "refdata/RefWorld.h"

void RefWorld::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    WorldName = GetString("MapName");
    StartFactory = GetInt("StartFactory");
    EndFactory = GetInt("EndFactory");
}
