#pragma once
// Loads the sixteen reference tables at start-up, one routine per table in a
// fixed order, between "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!".
// A table the game cannot run without (floor, product, units, world, map) that
// has no rows is logged as an error before the end line.
#include "refdata/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Lifecycle
    void InitBasic();
    // The table loading routine.
    host::Routine Init();
};
