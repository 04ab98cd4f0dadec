#pragma once
// AchievementMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class AchievementMgr : public Singleton<AchievementMgr> {
public:
    // Lifecycle
    void Init();
};
