#pragma once
// RateMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class RateMgr : public Singleton<RateMgr> {
public:
    // Lifecycle
    void Init();
};
