/*
 * Refits the camera only when the screen's aspect ratio differs from the last one applied.
 */
#include "scene/ScreenFov.h"

#include "host/render/Camera.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"

void ScreenFov::Update(float) {
    const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    const float aspect = screen.x / screen.y;
    if (aspect == m_aspect) {
        return;
    }
    if (auto *camera = GetGameObject()->GetComponent<host::Camera>()) {
        camera->fieldOfView = CameraViewMgr::FieldOfViewFor(aspect);
        // Stored only when a camera was found, so an object without one is tried again on the next
        // Update.
        m_aspect = aspect;
    }
}
