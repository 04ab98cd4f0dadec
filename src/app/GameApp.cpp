#include "app/GameApp.h"

#include "app/Launch.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/Scene.h"

void GameApp::Start() {
    // The start-up object; its creation step runs as it joins the scene.
    host::Scene::Main().Create("Launch")->AddComponent<Launch>();
}

// Every scene component (Launch first: it is the first root) gets its frame call.
void GameApp::Frame() { host::Scene::Main().Update(host::Services::Get().Time().DeltaTime()); }

void GameApp::FocusChanged(bool focused) { Launch::Instance().OnApplicationFocus(focused); }

void GameApp::Quit() { Launch::Instance().OnApplicationQuit(); }
