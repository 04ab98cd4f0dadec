// The tip windows, the treasure chest and the rating question on their
// shipped templates and tables, by real taps: guide buttons and where they
// lead, news texts, the gift's delayed OK and its ten-fold ad reward, the
// chest's sale, the rating hand-over, and tips of the wrong kind.
#include "MetaWindowFixture.h"

#include "framework/ToolMgr.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/TipGiftInfo.h"
#include "meta/TipGuideInfo.h"
#include "meta/TipNewsInfo.h"
#include "ui/windows/GoldItemWindow.h"
#include "ui/windows/RateWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/TipGiftWindow.h"
#include "ui/windows/TipGuideWindow.h"
#include "ui/windows/TipNewsWindow.h"
#include "ui/windows/UpgradeWindow.h"

using namespace metawindow;

namespace {

// Every test starts with the first floor built, because gift rewards scale with factory income and
// an income of zero would make all the reward checks meaningless.
class TipWindowsTest : public MetaWindowTest {
protected:
    void SetUp() override {
        MetaWindowTest::SetUp();
        BuildFirstFloor();
        income = FactoryMgr::Instance().FactorysPerSecondIncome();
        ASSERT_GT(income, 0) << "gifts are worth seconds of income";
    }
    // Returns the first tip in the table with this type, or nullptr when there is none, so callers
    // that dereference the result should assert on it first.
    static TipGuideInfo *Guide(TipGuideType type) {
        for (const auto &tip : TipMgr::Instance().tipGuide.InfoList()) {
            auto *guide = dynamic_cast<TipGuideInfo *>(tip.get());
            if (guide->refTipGuide->TipGuideType == type) {
                return guide;
            }
        }
        return nullptr;
    }
    static TipGiftInfo *Gift(TipGiftType type) {
        for (const auto &tip : TipMgr::Instance().tipGift.InfoList()) {
            auto *gift = dynamic_cast<TipGiftInfo *>(tip.get());
            if (gift->refTipGift->TipGiftType == type) {
                return gift;
            }
        }
        return nullptr;
    }
    // Formats expected amounts with the game's own formatter, so the tests compare the shown text
    // without fixing the notation themselves.
    static std::string ACNum(double v) { return ToolMgr::Instance().ACNum(v, false, 3); }
    double income = 0;
};

TEST_F(TipWindowsTest, AGuidesButtonSaysGoWhereItLeadsSomewhereAndOKWhereItOnlyCloses) {
    struct Case {
        TipGuideType type;
        const char *label;
        const char *opens;
    };
    // A null `opens` marks a tip whose button only closes it; the window count is checked then
    // instead of a destination.
    const Case cases[] = {
        {TipGuideType::Research, "GO", UpgradeWindow::CLASS_NAME},
        {TipGuideType::Shop, "GO", ShopWindow::CLASS_NAME},
        {TipGuideType::Spin, "GO", SpinWindow::CLASS_NAME},
        {TipGuideType::Upgrade, "OK", nullptr},
        {TipGuideType::Mission, "OK", nullptr},
        {TipGuideType::Achievement, "OK", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label + std::string(" ") + std::to_string(static_cast<int>(c.type)));
        TipGuideInfo *guide = Guide(c.type);
        ASSERT_NE(guide, nullptr);
        // Marks the tip as in use before its window opens, which raises curShowCount to 1. The
        // button has to bring it back to 0, or the same assert fails in the next case of the loop.
        guide->Use();
        ASSERT_EQ(TipMgr::Instance().tipGuide.curShowCount, 1);
        TipGuideWindow *win = TipGuideWindow::Instance();
        win->OpenWindow(guide);
        Frames(30);
        ASSERT_TRUE(IsOpen(TipGuideWindow::CLASS_NAME));
        EXPECT_EQ(win->txtBtn->GetText(), c.label);
        EXPECT_EQ(win->txtDesc->GetText(), guide->refTipGuide->Desc);
        EXPECT_EQ(win->imgIcon->Sprite(), guide->refTipGuide->IconStr);
        // Taken while the guide window is still open, so closing it with nothing else opening
        // leaves exactly one window fewer.
        const size_t before = WindowMgr::Instance().OpenList().size();
        ASSERT_TRUE(Tap(win->btnOK));
        Frames(30);
        EXPECT_FALSE(IsOpen(TipGuideWindow::CLASS_NAME));
        EXPECT_EQ(TipMgr::Instance().tipGuide.curShowCount, 0) << "the tip is handed back";
        if (c.opens != nullptr) {
            EXPECT_TRUE(IsOpen(c.opens));
            // The destination is closed again so that it neither covers the next case's button nor
            // counts among its open windows.
            WindowMgr::Instance().CloseWindow(c.opens);
            Frames(30);
        } else {
            EXPECT_EQ(WindowMgr::Instance().OpenList().size(), before - 1) << "nothing else opened";
        }
    }
}

TEST_F(TipWindowsTest, ANewsTipShowsItsHeadlineAndTextAndCloses) {
    auto *news = dynamic_cast<TipNewsInfo *>(TipMgr::Instance().tipNews.InfoList().front().get());
    TipNewsWindow *win = TipNewsWindow::Instance();
    win->OpenWindow(news);
    Frames(30);
    EXPECT_EQ(win->txtNewsTitle->GetText(), "Egg Prices Soar");
    EXPECT_EQ(win->txtNewsDesc->GetText(), news->refTipNews->Desc);
    ASSERT_TRUE(Tap(win->btnClose));
    Frames(30);
    EXPECT_FALSE(IsOpen(TipNewsWindow::CLASS_NAME));
}

TEST_F(TipWindowsTest, TipsOfTheWrongKindOpenNothingAndSaySo) {
    TipGuideWindow::Instance()->OpenWindow(Gift(TipGiftType::Cash));
    TipNewsWindow::Instance()->OpenWindow(Guide(TipGuideType::Shop));
    TipGiftWindow::Instance()->OpenWindow(nullptr);
    GoldItemWindow::Instance()->OpenWindow(nullptr, 1);
    Frames(30);
    for (const char *name : {TipGuideWindow::CLASS_NAME, TipNewsWindow::CLASS_NAME, TipGiftWindow::CLASS_NAME,
                             GoldItemWindow::CLASS_NAME}) {
        EXPECT_FALSE(IsOpen(name)) << name;
    }
    // Each refused opening logs one line. The gift text is expected twice because the gift window
    // and the treasure chest window were both given null and report it in the same words.
    EXPECT_EQ(CountText(log, "tipGuideInfo cant be null"), 1u);
    EXPECT_EQ(CountText(log, "tipNewsInfo cant be null"), 1u);
    EXPECT_EQ(CountText(log, "tipGiftInfo cant be null"), 2u);
}

TEST_F(TipWindowsTest, TheGiftsOKWaitsTwoSecondsAndPaysTheShownAmountOnce) {
    TipGiftWindow *win = TipGiftWindow::Instance();
    win->OpenWindow(Gift(TipGiftType::Cash));
    // One frame is enough to fill the texts while the OK button's delay has barely begun.
    Frames(1);
    EXPECT_EQ(win->txtTitle->GetText(), "RANDOM GIFT");
    EXPECT_EQ(win->txtAdMul->GetText(), "x10");
    EXPECT_EQ(win->txtRewardCount->GetText(), ACNum(win->reward));
    EXPECT_EQ(win->txtADReward->GetText(), ACNum(win->reward * 10)) << "the ad pays ten times as much";
    // The amount is worth 10 to 29 seconds of income, times 0.3. With an income of 100 per second
    // it lies between 300 and 870.
    EXPECT_GE(win->reward, income * 10 * 0.3f);
    EXPECT_LE(win->reward, income * 29 * 0.3f);
    EXPECT_FALSE(Shows(win->btnOK));
    // The single frame above plus 1.9 s still falls short of the 2 s delay; the further 0.2 s
    // takes it past.
    Seconds(1.9f);
    EXPECT_FALSE(Shows(win->btnOK)) << "not within the first 2 s";
    Seconds(0.2f);
    ASSERT_TRUE(Shows(win->btnOK));
    // Balance and reward are both read before the tap, since the tap changes the first and closes
    // the window that holds the second.
    const double gold = CurrencyMgr::Instance().Gold();
    const double reward = win->reward;
    ASSERT_TRUE(Tap(win->btnOK));
    // The wallet is expected to hold whole numbers, so the sum is rounded the same way: 100 plus
    // 12.4 gives 112.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(gold + reward));
    Frames(30);
    EXPECT_FALSE(IsOpen(TipGiftWindow::CLASS_NAME));
}

TEST_F(TipWindowsTest, EachGiftOpeningDrawsANewAmountAndTheAdPaysTenfold) {
    TipGiftWindow *win = TipGiftWindow::Instance();
    std::vector<double> drawn;
    // The gift is dismissed with the close button each time, so every round is a fresh opening
    // with its own draw.
    for (int i = 0; i < 6; ++i) {
        win->OpenWindow(Gift(TipGiftType::Cash));
        Frames(30);
        drawn.push_back(win->reward);
        ASSERT_TRUE(Tap(win->btnClose));
        Frames(30);
    }
    std::sort(drawn.begin(), drawn.end());
    // std::unique only collapses equal neighbours, hence the sort: 3, 5, 3 becomes 3, 3, 5 and
    // leaves two distinct values. Repeats are allowed; the check fails only if all six draws are
    // equal.
    EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 1) << "amounts are drawn anew";
    win->OpenWindow(Gift(TipGiftType::Cash));
    Frames(30);
    const double gold = CurrencyMgr::Instance().Gold();
    const double reward = win->reward;
    ASSERT_TRUE(Tap(win->btnAD));
    // Half a second leaves time for the rewarded ad to finish, the payment to arrive and the
    // window to close.
    Seconds(0.5f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(gold + reward * 10));
    EXPECT_FALSE(IsOpen(TipGiftWindow::CLASS_NAME));
    EXPECT_EQ(ads->RewardedShown().back(), "TipGift");
}

TEST_F(TipWindowsTest, TheTreasureChestSellsForItsShownPriceAndHandsItsTipBack) {
    TipGiftInfo *chest = Gift(TipGiftType::GoldProduct);
    chest->canUse = false;
    GoldItemWindow *win = GoldItemWindow::Instance();
    win->OpenWindow(chest, 1);
    Frames(30);
    EXPECT_EQ(win->txtTitle->GetText(), "TREASURE CHEST!");
    EXPECT_EQ(win->txtDesc->GetText(),
              "Great, we got a treasure chest. You can get a lot of money by selling it!");
    EXPECT_EQ(win->imgIcon->Sprite(), "Upgrade_Treasure");
    EXPECT_EQ(win->txtCount->GetText(), ACNum(win->reward));
    const double gold = CurrencyMgr::Instance().Gold();
    const double reward = win->reward;
    ASSERT_TRUE(Tap(win->btnSell));
    Frames(30);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(gold + reward));
    EXPECT_FALSE(IsOpen(GoldItemWindow::CLASS_NAME));
    // The window must let go of its tip when it closes, or it would keep pointing at a gift that
    // is no longer on show.
    EXPECT_EQ(win->tipGiftInfo, nullptr);
    EXPECT_EQ(ads->InterstitialsShown(), 1);
}

TEST_F(TipWindowsTest, TheRatingYesHandsOverToThePlatformAndNoJustCloses) {
    RateWindow *win = Open<RateWindow>();
    ASSERT_TRUE(Tap(win->btnNo));
    Frames(30);
    EXPECT_FALSE(IsOpen(RateWindow::CLASS_NAME));
    // The log keeps growing through the test, so the No answer has to be tried first; after a Yes
    // this check could no longer hold.
    EXPECT_FALSE(log.Contains("com.aar.rate.RateUtils.ShowRate"));
    // The returned pointer is not needed: `win` from the first opening is used again below, which
    // relies on the window object surviving a close and reopen.
    Open<RateWindow>();
    ASSERT_TRUE(Tap(win->btnYes));
    Frames(30);
    EXPECT_FALSE(IsOpen(RateWindow::CLASS_NAME));
    EXPECT_TRUE(log.Contains("com.aar.rate.RateUtils.ShowRate"));
}

} // namespace
