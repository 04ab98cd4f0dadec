#pragma once
// CurrencyMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    // Lifecycle
    void Init();
};
