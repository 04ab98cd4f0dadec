#pragma once
// ScreenFov: keeps the field of view of the camera on its object fitted to the screen's shape
// (CameraViewMgr::FieldOfViewFor) as the window is resized or turned. CameraViewMgr::MakeCamera
// puts one on every camera it makes (the main camera, the portal's).
#include "host/scene/Component.h"

class ScreenFov : public host::ComponentOf<ScreenFov> {
public:
    const char *TypeName() const override { return "ScreenFov"; }

protected:
    void Update(float deltaTime) override;

private:
    float m_aspect = 0.0f; // the shape the field of view was last set for
};
