/*
 * Loads the number suffixes and gives ToolMgr two functions to read them through.
 */
#include "refdata/RefUnits.h"

#include "framework/ToolMgr.h"

namespace {
int UnitRowCount() { return static_cast<int>(RefUnits::cacheMap.Size()); }
// Points into the stored record; null, with an error logged, for an unknown key.
const std::string *UnitPart(int key) {
    const RefUnits *row = RefUnits::GetRef(key);
    return row ? &row->Part : nullptr;
}
} // namespace

// Both functions read cacheMap when called, so rows stored later are seen too.
void RefUnits::InstallNotation() { ToolMgr::Instance().SetUnitSource({&UnitRowCount, &UnitPart}); }

void RefUnits::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
    // Tables loaded by hand (tools, tests) get the notation too.
    InstallNotation();
}
