/*
 * Turns the busy indicator every frame and records the progress that LoadingProgress messages
 * carry. The two are independent: the spin follows elapsed time, and the progress is only kept for
 * Progress() to return.
 */
#include "ui/windows/LoadingWindow.h"

#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<> BUSY{"Root/Busy"};
} // namespace

std::span<const ChildControl> LoadingWindow::ChildControls() const {
    static const ChildControl controls[] = {BUSY};
    return controls;
}

void LoadingWindow::InitCtrl() { m_busy = BUSY.Bind(GetGameObject()); }

std::span<const WindowWire<LoadingWindow>> LoadingWindow::Wires() const {
    static constexpr WindowWire<LoadingWindow> wires[] = {
        {SendType::LoadingProgress, &LoadingWindow::OnLoadingProgress}};
    return wires;
}

// Heard but not shown: loading is over in a blink.
void LoadingWindow::OnLoadingProgress(const MsgArgs &args) { m_progress = args[0].AsFloat(); }

void LoadingWindow::OnUpdate(float) {
    if (m_busy == nullptr) {
        return;
    }
    host::Transform &tr = m_busy->GetTransform();
    glm::vec3 e = tr.LocalEulerAngles();
    // Scaling by elapsed time keeps the speed equal at any frame rate: a frame of 0.05 seconds
    // turns it by -240 * 0.05 = -12 degrees. Unscaled time keeps it turning even if game time is
    // slowed or paused.
    e.z += BUSY_DEGREES_PER_SECOND * host::Services::Get().Time().UnscaledDeltaTime();
    tr.SetLocalEulerAngles(e);
}
