#pragma once
// UpgradeMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
    // Lifecycle
    void Init();
};
