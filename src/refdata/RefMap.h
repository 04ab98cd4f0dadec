#pragma once
// A factory's scene model and animal.
// Row of the "map" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefMap : public RefRecord<RefMap> {
public:
    static constexpr std::string_view CLASS_NAME = "RefMap";

    // Columns, in reading order
    int32_t Index = 0;           // factory number
    std::string MapName;         // name of the factory's scene model in the object pool
    bool ShowZoo = false;        // carried in the record
    ::FactoryType FactoryType{}; // animal of the factory

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
