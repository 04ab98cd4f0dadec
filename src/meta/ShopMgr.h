#pragma once
// ShopMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class ShopMgr : public Singleton<ShopMgr> {
public:
    // Lifecycle
    void Init();
};
