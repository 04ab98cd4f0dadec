#pragma once
// A guide tip pointing the player to a screen.
// Row of the "tipguide" table, keyed by Index.
#include "refdata/RefEnums.h"
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefTipGuide : public RefRecord<RefTipGuide> {
public:
    static constexpr std::string_view CLASS_NAME = "RefTipGuide";

    // Columns, in reading order
    int32_t Index = 0;                     // guide number
    ::TipGuideType TipGuideType{};         // screen the guide points to
    std::string IconStr;                   // icon sprite name
    std::string Desc;                      // display text
    ::TipGuildShowType TipGuildShowType{}; // how the guide window shows it
    float Time = 0;                        // cooldown in seconds

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
