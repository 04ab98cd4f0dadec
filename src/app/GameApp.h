#pragma once
// GameApp: the game as a driver sees it; forwards the host's calls to Launch.
#include "host/AppDriver.h"

#include <string>

namespace host {
class SaveBackups;
}

class GameApp final : public host::App {
public:
    // The save's rolling backups, told the wall clock after every frame (the game binary).
    void SetBackups(host::SaveBackups *backups) { m_backups = backups; }
    // A window (by class name) to open over the main screen once it shows (--open).
    void OpenOnMainScreen(std::string window) { m_openOnMain = std::move(window); }

    void Start() override;
    void Frame() override;
    void FocusChanged(bool focused) override;
    void Quit() override;

private:
    host::SaveBackups *m_backups = nullptr;
    std::string m_openOnMain;
};
