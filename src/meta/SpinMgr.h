#pragma once
// SpinMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class SpinMgr : public Singleton<SpinMgr> {
public:
    // Lifecycle
    void Init();
};
