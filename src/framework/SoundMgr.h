#pragma once
// SoundMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class SoundMgr : public Singleton<SoundMgr> {
public:
    // Lifecycle
    void Init();
};
