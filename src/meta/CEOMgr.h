#pragma once
// CEOMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class CEOMgr : public Singleton<CEOMgr> {
public:
    // Lifecycle
    void Init();
};
