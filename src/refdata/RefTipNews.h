#pragma once
// A news tip.
// Row of the "tipnews" table, keyed by Index.
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefTipNews : public RefRecord<RefTipNews> {
public:
    static constexpr std::string_view CLASS_NAME = "RefTipNews";

    // Columns, in reading order
    int32_t Index = 0; // news number
    std::string Title; // headline
    std::string Desc;  // body text

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
