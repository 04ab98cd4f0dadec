#pragma once
// CameraViewMgr: lifecycle only so far; start-up and the frame driver call it.
#include "framework/Singleton.h"

class CameraViewMgr : public Singleton<CameraViewMgr> {
public:
    // Lifecycle
    void Init();
    void Update();
};
