#pragma once
// One CEO skill: which value it changes and by how much per level.
// Row of the "ceoskill" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefCEOSkill : public RefRecord<RefCEOSkill> {
public:
    static constexpr std::string_view CLASS_NAME = "RefCEOSkill";

    // Columns, in reading order
    int32_t Index = 0;             // skill number, listed in RefCEO::Skills
    ::CEOSkillType CEOSkillType{}; // which value the skill changes
    std::string Desc;              // format text; {0} receives the signed value
    float Add = 0;                 // contribution per CEO level

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
