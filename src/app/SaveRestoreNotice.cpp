/*
 * Holds back the news of a restore until asked, then shows it as a single toast; an epoch of 0
 * means nothing is pending.
 */
#include "app/SaveRestoreNotice.h"

#include "ui/windows/MsgTipWindow.h"

#include <ctime>

void SaveRestoreNotice::ShowPending() {
    if (m_epoch == 0) {
        return;
    }
    std::string when = BackupTimeText(m_epoch);
    m_epoch = 0;
    MsgTipWindow::Instance()->ShowTip(TEXT, {when});
}

std::string SaveRestoreNotice::BackupTimeText(int64_t epoch) {
    std::time_t time = static_cast<std::time_t>(epoch);
    std::tm local{};
    localtime_r(&time, &local);
    // Hours 0 and 12 both print as 12, and 21 prints as 9.
    int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[48];
    std::snprintf(text, sizeof(text), "%d/%d/%d %d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}
