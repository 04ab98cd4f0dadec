#pragma once
// GameApp: the game as a driver sees it; forwards the host's calls to Launch.
#include "host/AppDriver.h"

namespace host {
class SaveBackups;
}

class GameApp final : public host::App {
public:
    // The save's rolling backups, told the wall clock after every frame (the game binary).
    void SetBackups(host::SaveBackups *backups) { m_backups = backups; }

    void Start() override;
    void Frame() override;
    void FocusChanged(bool focused) override;
    void Quit() override;

private:
    host::SaveBackups *m_backups = nullptr;
};
