/*
 * Fills one gift record: its key, kind and display text.
 */
#include "refdata/RefTipGift.h"

void RefTipGift::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
    Desc = GetString("Desc");
}
