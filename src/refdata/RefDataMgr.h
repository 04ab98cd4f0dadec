#pragma once
// RefDataMgr: loads the reference tables at start-up. Lifecycle only so far.
#include "framework/Singleton.h"
#include "host/Routine.h"

class RefDataMgr : public Singleton<RefDataMgr> {
public:
    // Lifecycle
    void InitBasic();
    // The table loading routine; logs its start and end.
    host::Routine Init();
};
