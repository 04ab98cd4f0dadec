#pragma once
// TimeMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    // Lifecycle
    void Init();
    void Update();
};
