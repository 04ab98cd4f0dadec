/*
 * Fills one news record: its key, headline and body.
 */
#include "refdata/RefTipNews.h"

void RefTipNews::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    Title = GetString("Title");
    Desc = GetString("Desc");
}
