#pragma once
// ObjectPool: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class ObjectPool : public Singleton<ObjectPool> {
public:
    // Lifecycle
    void Init();
};
