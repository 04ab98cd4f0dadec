#pragma once
// GameApp: the game as a driver sees it; forwards the host's calls to Launch.
#include "host/AppDriver.h"

class GameApp final : public host::App {
public:
    void Start() override;
    void Frame() override;
    void FocusChanged(bool focused) override;
    void Quit() override;
};
