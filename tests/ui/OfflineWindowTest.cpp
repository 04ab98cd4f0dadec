// The offline-earnings window in the real game: the amount it shows, what the
// ad and the diamonds pay, what a failed ad or too few diamonds leave, and the
// amounts it refuses to pay.
#include "ui/windows/OfflineWindow.h"
#include "GameScreenFixture.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyFixture.h"
#include "framework/ToolMgr.h"
#include "host/ui/Text.h"

#include <limits>

using economytest::BusRecorder;

namespace {

constexpr const char *OFFLINE = "OfflineWindow";

class OfflineWindowTest : public GameScreenTest {
protected:
    // 3600 s away at 10 per second, with `diamonds` in the wallet.
    OfflineWindow *OpenAfterAnHour(double diamonds) {
        SetIncome(10);
        CurrencyMgr::Instance().SetGold(0);
        CurrencyMgr::Instance().SetDiamond(diamonds);
        OfflineWindow *win = OfflineWindow::Instance();
        win->OpenWindow(3600);
        Run(0.5f);
        return win;
    }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen(OFFLINE); }
};

TEST_F(OfflineWindowTest, AnHourAt10PerSecondShows36000AndEachChoicePaysItsShare) {
    struct Case {
        const char *name;
        const char *button;
        bool adReady;
        bool adSucceeds;
        double diamonds;
        double paid;
        double diamondsLeft;
        bool staysOpen;
        const char *toast;
    };
    const Case cases[] = {
        {"ad", "Root/BG/btnAD", true, true, 0, 72000, 0, false, nullptr},
        {"failed ad", "Root/BG/btnAD", true, false, 0, 0, 0, true, nullptr},
        {"no ad loaded", "Root/BG/btnAD", false, true, 0, 0, 0, true, "Please wait, AD not ready"},
        {"exactly 50 diamonds", "Root/BG/btnDiamond", true, true, 50, 108000, 0, false, nullptr},
        {"49 diamonds", "Root/BG/btnDiamond", true, true, 49, 0, 49, true, "Not much diamonds"},
        {"close", "Root/BG/btnClose", true, true, 80, 0, 80, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ads->SetRewardedReady(c.adReady);
        ads->SetRewardSucceeds(c.adSucceeds);
        OfflineWindow *win = OpenAfterAnHour(c.diamonds);
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(win->txtCount->GetText(), ToolMgr::Instance().ACNum(36000, false, 3));
        EXPECT_EQ(win->txtCost->GetText(), "50");
        BusRecorder bus{SendType::ShowFlyCoin};
        ASSERT_TRUE(Tap(OFFLINE, c.button));
        Run(0.6f);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), c.paid);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), c.diamondsLeft);
        EXPECT_EQ(IsOpen(), c.staysOpen);
        EXPECT_EQ(bus.Count(SendType::ShowFlyCoin), c.paid > 0 ? 1u : 0u);
        if (c.paid > 0) {
            EXPECT_EQ(bus.Last(SendType::ShowFlyCoin)->args[2].AsInt(), OfflineWindow::FLY_COIN_COUNT);
        }
        EXPECT_EQ(WindowMgr::Instance().IsOpen("MsgTipWindow"), c.toast != nullptr);
        if (c.toast != nullptr) {
            EXPECT_EQ(Find("MsgTipWindow", "Root/imgBG/txtTitle")->GetComponent<host::Text>()->GetText(),
                      c.toast);
        }
        WindowMgr::Instance().CloseWindow(OFFLINE);
        Run(3.0f); // the toast closes too
    }
}

TEST_F(OfflineWindowTest, NoIncomeOpensNoWindowWhateverTheAbsence) {
    SetIncome(0);
    OfflineWindow::Instance()->OpenWindow(86400);
    Run(0.5f);
    EXPECT_FALSE(IsOpen());
}

// A damaged save or an absurd income must not reach the wallet as an infinity.
TEST_F(OfflineWindowTest, AnAmountThatOverflowsPaysNothingAndIsLogged) {
    SetIncome(std::numeric_limits<double>::max() / 1000);
    OfflineWindow::Instance()->OpenWindow(3600); // the product overflows
    Run(0.5f);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(log.Contains("OfflineWindow: offline reward"));

    // A finite amount whose double or triple overflows: no cash, and the diamonds stay.
    SetIncome(std::numeric_limits<double>::max() / 3600 / 1.5);
    CurrencyMgr::Instance().SetGold(0);
    CurrencyMgr::Instance().SetDiamond(60);
    OfflineWindow::Instance()->OpenWindow(3600);
    Run(0.5f);
    ASSERT_TRUE(IsOpen());
    for (const char *button : {"Root/BG/btnDiamond", "Root/BG/btnAD"}) {
        SCOPED_TRACE(button);
        if (!IsOpen()) {
            OfflineWindow::Instance()->OpenWindow(3600);
            Run(0.5f);
        }
        ASSERT_TRUE(Tap(OFFLINE, button));
        Run(0.6f);
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 60);
    }
    EXPECT_TRUE(log.Contains("is not payable; nothing paid"));
}

// The offline manager asks for the window by name; it opens with the counted absence.
TEST_F(OfflineWindowTest, AReturnAfterTwoHoursOpensTheWindowForTheCappedAbsence) {
    SetIncome(10);
    app.FocusChanged(false);
    clock->Advance(2 * 3600);
    app.FocusChanged(true);
    Run(0.5f);
    ASSERT_TRUE(IsOpen());
    const double counted = static_cast<double>(OfflineMgr::Instance().LastOffTime());
    EXPECT_GE(counted, 300);
    EXPECT_LT(counted, 7200) << "capped";
    EXPECT_DOUBLE_EQ(OfflineWindow::Instance()->reward, 10 * counted);
}

} // namespace
