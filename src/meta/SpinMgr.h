#pragma once
// SpinMgr: lifecycle only so far; start-up calls it. A component on a scene object.
#include "framework/SingletonMonoBehavior.h"

class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
public:
    // Lifecycle
    void Init();
};
