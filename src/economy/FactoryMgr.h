#pragma once
// FactoryMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    // Lifecycle
    void Init();
    void Update();
};
