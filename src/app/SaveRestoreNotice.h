#pragma once
// SaveRestoreNotice: tells the player once, in a toast when the main screen
// first opens, that a damaged save was replaced by a backup, and of when.
#include "framework/Singleton.h"

#include <cstdint>
#include <string>

class SaveRestoreNotice : public Singleton<SaveRestoreNotice> {
public:
    // The toast's text; {0} is the backup's local date and time (en-US).
    static constexpr const char *TEXT = "Progress restored from a backup of {0}";

    // Remembers a restore from a backup taken at epoch (UTC seconds).
    void Set(int64_t epoch) { m_epoch = epoch; }
    // Shows the toast if a restore is pending, once.
    void ShowPending();
    // "12/24/2026 9:05 PM" in local time.
    static std::string BackupTimeText(int64_t epoch);

private:
    int64_t m_epoch = 0;
};
