#pragma once
// A CEO that can be hired: skills, hire weight and upgrade price base.
// Row of the "ceo" table, keyed by Index.
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefCEO : public RefRecord<RefCEO> {
public:
    static constexpr std::string_view CLASS_NAME = "RefCEO";

    // Columns, in reading order
    int32_t Index = 0;        // CEO number; part of the CEO's save key
    std::string Name;         // display name
    std::string Skills;       // comma-separated RefCEOSkill indexes
    int32_t Probability = 0;  // weight in the random hire
    int32_t Cost = 0;         // diamond price base of the upgrades
    std::string Icon;         // sprite name
    std::string Desc;         // display text
    int32_t BuildingID = 0;   // hire-price override; 0 = none
    std::string BuildingName; // display text

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
