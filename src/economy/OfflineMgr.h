#pragma once
// OfflineMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class OfflineMgr : public Singleton<OfflineMgr> {
public:
    // Lifecycle
    void Init();
    // The player leaves (true) or comes back (false).
    void OnPause(bool pause);
};
