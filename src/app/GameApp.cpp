#include "app/GameApp.h"

#include "app/GameTypes.h"

#include "app/Launch.h"
#include "host/FramePacing.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/physics/PhysicsComponents.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/RenderComponents.h"
#include "host/scene/Scene.h"
#include "host/store/SaveBackups.h"
#include "host/ui/UiComponents.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"
#include "ui/UiSetup.h"
#include "ui/WindowMgr.h"
#include "ui/panels/CameraHint.h"

void GameApp::Start() {
    RegisterGameTypes();
    // The start-up object; its creation step runs as it joins the scene. It is
    // the first root, so it gets the first frame call.
    host::Scene::Main().Create("Launch")->AddComponent<Launch>();
    // The window layer, before the first frame starts the load routine (which opens the loading screen).
    UiSetup::Init();
    CameraHint::SetIsClosest([] { return CameraViewMgr::Instance().IsClosest(); });
}

// Physics steps once, the UI takes this frame's pointer events and advances its
// tweens, every scene component (Launch first: it is the first root) gets its frame call,
// and layout groups catch up with what the frame changed.
void GameApp::Frame() {
    float dt = host::Services::Get().Time().DeltaTime();
    {
        host::FramePacing::Timer physics(host::FramePart::Physics);
        host::PhysicsWorld::Main().Step(dt);
    }
    {
        host::FramePacing::Timer ui(host::FramePart::Ui);
        host::UiSystem::Main().Update();
    }
    {
        host::FramePacing::Timer scene(host::FramePart::Scene);
        host::Scene::Main().Update(dt);
    }
    {
        host::FramePacing::Timer ui(host::FramePart::Ui);
        host::UiSystem::Main().LateUpdate();
    }
    if (!m_openOnMain.empty() && WindowMgr::Instance().IsOpen("MainWindow")) {
        WindowMgr::Instance().OpenWindow(m_openOnMain);
        m_openOnMain.clear();
    }
    if (m_backups) {
        // Only counts play time; a copy it asks for runs on the backup thread.
        m_backups->Tick(host::Services::Get().Clock().NowSecondsExact());
    }
}

void GameApp::FocusChanged(bool focused) { Launch::Instance().OnApplicationFocus(focused); }

void GameApp::Quit() { Launch::Instance().OnApplicationQuit(); }
