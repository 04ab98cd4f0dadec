#pragma once
// SettingsMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Lifecycle
    void Init();
};
