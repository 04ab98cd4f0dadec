/*
 * Reads one product row: a whole level and a fractional speed.
 */
#include "refdata/RefProduct.h"

void RefProduct::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Lv = GetInt("Lv");
    Speed = GetFloat("Speed");
}
