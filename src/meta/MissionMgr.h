#pragma once
// MissionMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class MissionMgr : public Singleton<MissionMgr> {
public:
    // Lifecycle
    void Init();
};
