#include "app/GameApp.h"

#include "app/Launch.h"

void GameApp::Start() {
    Launch::Instance().Awake();
    Launch::Instance().Start();
}

void GameApp::Frame() { Launch::Instance().Update(); }

void GameApp::FocusChanged(bool focused) { Launch::Instance().OnApplicationFocus(focused); }

void GameApp::Quit() { Launch::Instance().OnApplicationQuit(); }
