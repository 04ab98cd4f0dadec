#pragma once
// TipMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class TipMgr : public Singleton<TipMgr> {
public:
    // Lifecycle
    void Init();
    void Update();
};
