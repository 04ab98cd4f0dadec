#pragma once
// BoostMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class BoostMgr : public Singleton<BoostMgr> {
public:
    // Lifecycle
    void Init();
    void Update();

    // Adds the boost of a RefBoost index (and starts it when asked).
    void AddBoost(int index, bool start, bool notice);
};
