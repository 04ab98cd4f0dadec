// The toast that tells the player a damaged save came back from a backup.
#include "app/SaveRestoreNotice.h"
#include "app/GameApp.h"
#include "host/AppDriver.h"
#include "host/ui/Text.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MsgTipWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks how a backup's time is written and that the restore toast appears only once. The second
// test sets the time before starting the game, steps frames until the toast opens, then lets it
// expire and asks again. ToastOpen reads the shared WindowMgr, which both the wait and the checks
// rely on.
bool ToastOpen() { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }

void RunSeconds(GameApp &app, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
        host::StepFrame(app, 0.1f);
    }
}

} // namespace

TEST(SaveRestoreNotice, BackupTimesReadAsTheUsDateAndClock) {
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        int64_t epoch;
        const char *text;
    };
    // Midnight and noon both read as 12, and seconds are dropped: 1798146805 is 21:13:25 UTC,
    // shown as 9:13 PM.
    const Case cases[] = {
        {1798146805, "12/24/2026 9:13 PM"},  {1798070400, "12/24/2026 12:00 AM"},
        {1798113600, "12/24/2026 12:00 PM"}, {1767225599, "12/31/2025 11:59 PM"},
        {1767229200, "1/1/2026 1:00 AM"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SaveRestoreNotice::BackupTimeText(c.epoch), c.text) << c.epoch;
    }
}

TEST(SaveRestoreNotice, ShowsOnceWhenTheMainScreenFirstOpens) {
    SaveRestoreNotice::Instance().Set(1798146805);
    GameApp app;
    app.Start();
    // Gives up after 100 frames, five simulated seconds, so a missing toast fails instead of
    // hanging.
    for (int i = 0; i < 100 && !ToastOpen(); ++i) {
        host::StepFrame(app, 0.05f);
    }
    ASSERT_TRUE(ToastOpen());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow")) << "the toast comes with the main screen";
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->GetText(),
              "Progress restored from a backup of " + SaveRestoreNotice::BackupTimeText(1798146805));
    RunSeconds(app, 3);
    EXPECT_FALSE(ToastOpen());
    SaveRestoreNotice::Instance().ShowPending(); // told once only
    RunSeconds(app, 0.5f);
    EXPECT_FALSE(ToastOpen());
}
