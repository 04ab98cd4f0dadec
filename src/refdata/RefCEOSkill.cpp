/*
 * Copies one skill row into the record; an empty CEOSkillType cell gives 0, AwayTime, without an
 * error.
 */
#include "refdata/RefCEOSkill.h"

void RefCEOSkill::LoadByLine(const TableRow &value, int _line) {
    RefBase::LoadByLine(value, _line);
    Index = GetInt("Index");
    CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
    Desc = GetString("Desc");
    Add = GetFloat("Add");
}
