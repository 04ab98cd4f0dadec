/*
 * Fills one floor record from a table row, column by column.
 */
#include "refdata/RefFloor.h"

void RefFloor::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    // The leading :: names the global enum, since inside the class the plain name means the field.
    FactoryType = GetEnum<::FactoryType>("FactoryType");
    ProductID = GetInt("ProductID");
    ProductType = GetEnum<::ProductType>("ProductType");
    TipModel = GetInt("TipModel");
}
