#pragma once
// SoundMgr: lifecycle only so far; start-up calls it. A component on a scene object.
#include "framework/SingletonMonoBehavior.h"

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    // Lifecycle
    void Init();
};
