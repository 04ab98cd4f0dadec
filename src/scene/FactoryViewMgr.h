#pragma once
// FactoryViewMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
public:
    // Lifecycle
    void Init();
    void Update();
};
