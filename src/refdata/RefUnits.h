#pragma once
// One suffix of the short number notation: row k stands for 1000^(k+1).
// Row of the "units" table, keyed by UnitsID.
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefUnits : public RefRecord<RefUnits> {
public:
    static constexpr std::string_view CLASS_NAME = "RefUnits";

    // Columns, in reading order
    int32_t UnitsID = 0; // unit index: 0 thousands, 1 millions, ...
    std::string Part;    // suffix written after a shortened number

    // Loading
    std::string_view GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const TableRow &value, int line) override;

    // Points the number notation (ToolMgr) at this table.
    static void InstallNotation();
};
