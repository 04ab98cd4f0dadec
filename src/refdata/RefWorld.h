#pragma once
// A world: its factories and its name.
// Row of the "world" table, keyed by Index.
#include "refdata/RefRecord.h"

#include <cstdint>
#include <string>

class RefWorld : public RefRecord<RefWorld> {
public:
    static constexpr std::string_view CLASS_NAME = "RefWorld";

    // Columns, in reading order
    int32_t Index = 0;        // world number; the first world is 100, numbers are consecutive
    int32_t WorldID = 0;      // world identifier, carried in the record
    std::string WorldName;    // column "MapName": the world's name
    int32_t StartFactory = 0; // first factory of the world
    int32_t EndFactory = 0;   // last factory of the world (inclusive)

    // Loading
    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow &value, int line) override;
};
