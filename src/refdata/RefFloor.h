#pragma once
// One production floor: which factory it belongs to, its price factor, unlock countdown and animal.
// Row of the "floor" table, keyed by FloorID.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefFloor : public RefRecord<RefFloor> {
public:
    static constexpr std::string_view CLASS_NAME = "RefFloor";

    // Columns, in reading order
    int32_t FloorID = 0;         // table-wide floor number; position in its factory: FloorID mod 10, 0 = 10
    int32_t Factory = 0;         // factory the floor belongs to
    int32_t GrindRate = 0;       // price factor of unlock and upgrade prices
    float UnlockTime = 0;        // unlock countdown in minutes; read as a whole number
    ::FactoryType FactoryType{}; // animal of the floor
    int32_t ProductID = 0;       // product the floor makes (counted by achievements)
    ::ProductType ProductType{}; // item that rides the floor's belt
    int32_t TipModel = 0;        // carried in the record

    // Loading
    std::string_view GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const TableRow &value, int line) override;
};
