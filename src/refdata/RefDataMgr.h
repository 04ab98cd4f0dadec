#pragma once
// Loads the sixteen reference tables at start-up, one routine per table in a
// fixed order, between "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!".
#include "refdata/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Lifecycle
    void InitBasic();
    // The table loading routine.
    host::Routine Init();
};
