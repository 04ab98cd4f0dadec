/*
 * Fills one guide record from its row, from the key through to the cooldown.
 */
#include "refdata/RefTipGuide.h"

void RefTipGuide::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    TipGuideType = GetEnum<::TipGuideType>("TipGuideType");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    TipGuildShowType = GetEnum<::TipGuildShowType>("TipGuildShowType");
    // Read as a float, so fractional seconds are kept.
    Time = GetFloat("Time");
}
