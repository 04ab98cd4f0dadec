// The main screen's panels in the real game: the bottom bar's badges, collect
// and navigation, the top panel's visibility, the CEO and tip columns, and the
// buttons whose windows may not be shipped.
#include "GameScreenFixture.h"
#include "economy/EconomyFixture.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/Text.h"
#include "meta/AchievementData.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOInfo.h"
#include "meta/CEOMgr.h"
#include "meta/TipGiftInfo.h"
#include "meta/TipInfo.h"
#include "meta/TipMgr.h"
#include "refdata/RefTipGift.h"
#include "ui/panels/BottomPanelProxy.h"
#include "ui/panels/CEOPanelBtnView.h"
#include "ui/panels/CEOPanelProxy.h"
#include "ui/panels/TipBtnView.h"
#include "ui/panels/TipPanelProxy.h"
#include "ui/panels/TopPanelProxy.h"
#include "ui/windows/CEOUpgradeWindow.h"
#include "ui/windows/MainWindow.h"

#include <fmt/format.h>

using economytest::BusRecorder;

namespace {

// Drives the open main screen through messages and real taps, then checks what its panels show and
// which messages they send back. Widgets are reached either by path with Find or through the
// window's panel proxies. Panels redraw inside the Send::SendMsg call, so many checks follow a
// message without stepping a frame, while an opening or closing window gets half a second through
// Run. Every test except the achievement one calls RevealButtons, because the panel buttons stay
// hidden until there is income and a floor unlock is heard.
constexpr const char *MAIN = "MainWindow";

class MainScreenPanelsTest : public GameScreenTest {
protected:
    // Income starts and a floor unlock reveals the panel buttons, as in play.
    void RevealButtons() {
        // The income has to be set before the message: the screen looks at the income when
        // FloorUnlock arrives, and income alone reveals nothing.
        SetIncome(10);
        Send::SendMsg(SendType::FloorUnlock);
        Frame();
    }
    // Dereferences the window instance and its proxy unchecked, so the main window must exist
    // before this is called.
    static BottomPanelProxy &Bottom() { return *MainWindow::Instance()->bottomPanelProxy; }
    static TopPanelProxy &Top() { return *MainWindow::Instance()->topPanelProxy; }
    static float Height(const host::GameObject *column) { return column->GetRectTransform()->SizeDelta().y; }
    // Visible rows of a column (the template rows stay hidden).
    static int VisibleRows(const host::GameObject *column) {
        // Counts by each child's own active flag, because a freed row stays in the column as a
        // hidden child and ChildCount would still include it.
        int n = 0;
        for (int i = 0; i < column->ChildCount(); ++i) {
            n += column->GetChild(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(MainScreenPanelsTest, AchievementBadgeCountsWhatIsReadyAndHidesWhenAllAreClaimed) {
    host::GameObject *badge = Find(MAIN, "Root/Bottom/btnAchievement/tip");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf()) << "nothing ready on a fresh save";
    std::vector<AchievementData *> ready;
    for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
        // Puts just the first three achievements exactly at their condition, which is enough to
        // make them claimable. The raw pointers are borrowed from the manager's list and used
        // again below to claim them.
        if (ready.size() < 3) {
            data->SetCurValue(data->GetCondition());
            ready.push_back(data);
        }
    }
    ASSERT_EQ(ready.size(), 3u);
    ASSERT_EQ(AchievementMgr::Instance().GetCanCompleteCount(), 3);
    // The manager already counts three; this message is what makes the bar read that count, and
    // the badge is checked straight after it.
    Send::SendMsg(SendType::AchievementCanComplete);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(Bottom().txtAchTip->GetText(), "3");

    // Claiming all three takes the ready count back to zero, so the next refresh hides the badge
    // instead of showing a 0.
    for (AchievementData *data : ready) {
        data->Complete();
    }
    Send::SendMsg(SendType::AchievementProfitChange);
    EXPECT_FALSE(badge->ActiveSelf());
}

// Collect by a tap: both messages go out whatever the cash; only real cash bursts and pays.
TEST_F(MainScreenPanelsTest, CollectTapSendsBothMessagesAndPaysAndBurstsOnlyWithCash) {
    RevealButtons();
    struct Case {
        double cash;
        bool burst;
    };
    for (const Case c : {Case{0, false}, Case{500, true}}) {
        SCOPED_TRACE(c.cash);
        Current()->SetCoin(c.cash);
        // Clears any particles still alive, so that IsAlive below reports this tap's burst and not
        // an earlier one.
        Bottom().psCoin->Clear();
        Bottom().psCoin->Stop();
        // Gold is read before the tap so the payment can be checked as a difference: 0 for the
        // first case, 500 for the second.
        const double gold = CurrencyMgr::Instance().Gold();
        // Recording starts after SetCoin, so a change message caused by the setup is not counted
        // among the tap's two or three.
        BusRecorder bus{SendType::FactoryCoinCollect, SendType::FactoryCoinChange};
        ASSERT_TRUE(Tap(MAIN, "Root/Bottom/btnCollect"));
        // The collect first; the bar's own change message last (the factory sends one more
        // in between when its cash moves).
        ASSERT_EQ(bus.messages.size(), c.cash > 0 ? 3u : 2u);
        EXPECT_EQ(bus.messages.front().type, SendType::FactoryCoinCollect);
        EXPECT_EQ(bus.messages.back().type, SendType::FactoryCoinChange);
        EXPECT_EQ(bus.messages.back().args[0].AsInt(), Current()->FactoryID);
        EXPECT_EQ(Bottom().psCoin->IsAlive(), c.burst);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + c.cash);
        EXPECT_EQ(Current()->Coin(), 0);
        EXPECT_EQ(Bottom().txtCoin->GetText(), ToolMgr::Instance().ACNum(0, false, 3));
    }
}

TEST_F(MainScreenPanelsTest, TopPanelWaitsForIncomeHidesForThePortalAndReturnsOnAFactoryChange) {
    // Find also returns inactive objects, which is why the hidden panel and collect button can be
    // inspected here before they are revealed.
    host::GameObject *top = Find(MAIN, "Root/Top");
    EXPECT_FALSE(top->ActiveSelf()) << "no income yet";
    EXPECT_FALSE(Find(MAIN, "Root/Bottom/btnCollect")->ActiveSelf());
    RevealButtons();
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_TRUE(Find(MAIN, "Root/Bottom/btnCollect")->ActiveSelf());

    Send::SendMsg(SendType::HideTopPanel);
    EXPECT_FALSE(top->ActiveSelf());
    // The recorder has to exist before FactoryChange goes out, since the answering ShowTopPanel is
    // sent within that same call.
    BusRecorder bus{SendType::ShowTopPanel};
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(bus.Count(SendType::ShowTopPanel), 1u) << "the bottom bar asks for it";
    EXPECT_TRUE(top->ActiveSelf());
}

TEST_F(MainScreenPanelsTest, TwoTipsMakeTwoRowsATappedRowIsFreedAndTheNextTipReusesTheLastFreeRow) {
    RevealButtons();
    TipPanelProxy &tips = *Top().tipPanelProxy;
    // Each visible row adds 144 to the column's height, so two tips make 288 and one makes 144.
    const float row = 130 + 14;
    // Three of the shipped news items.
    const auto &news = TipMgr::Instance().tipNews.InfoList();
    // Stops the test before the indexing below could run past a shorter news list.
    ASSERT_GE(news.size(), 3u);
    TipInfo *first = news[0].get();
    TipInfo *second = news[1].get();
    TipInfo *third = news[2].get();
    Send::SendMsg(SendType::ShowTip, {first});
    Send::SendMsg(SendType::ShowTip, {second});
    Frame();
    ASSERT_EQ(tips.viewList.size(), 2u);
    EXPECT_EQ(VisibleRows(tips.ItemGO), 2);
    EXPECT_FLOAT_EQ(Height(tips.ItemGO), 2 * row);
    EXPECT_EQ(tips.viewList[0]->imgIcon->Sprite(), "iconNews");

    // The first row's tap opens the news window and frees the row.
    TipBtnView *firstRow = tips.viewList[0].get();
    ASSERT_TRUE(Tap(firstRow->btnTip->GetGameObject()));
    EXPECT_FALSE(firstRow->isShow);
    EXPECT_EQ(firstRow->tipInfo, nullptr);
    EXPECT_EQ(VisibleRows(tips.ItemGO), 1);
    EXPECT_FLOAT_EQ(Height(tips.ItemGO), row);
    Run(0.5f);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("TipNewsWindow"));

    // One row is busy and one is free at this point, so the list must stay at two views and the
    // freed one must take the third tip.
    Send::SendMsg(SendType::ShowTip, {third});
    EXPECT_EQ(tips.viewList.size(), 2u) << "no new row";
    EXPECT_EQ(firstRow->tipInfo, third);
    EXPECT_EQ(firstRow->go->GetSiblingIndex(), firstRow->go->Parent()->ChildCount() - 1)
        << "moved to the end";
    EXPECT_FLOAT_EQ(Height(tips.ItemGO), 2 * row);
}

// A gift row opens the window of its gift's kind, with the tip (and the factory for treasure).
TEST_F(MainScreenPanelsTest, AGiftRowOpensTheWindowOfItsKind) {
    RevealButtons();
    TipPanelProxy &tips = *Top().tipPanelProxy;
    int checked = 0;
    for (const auto &info : TipMgr::Instance().tipGift.InfoList()) {
        // The list hands out base TipInfo pointers; the gift type is needed to read the kind that
        // decides the window.
        auto *gift = dynamic_cast<TipGiftInfo *>(info.get());
        ASSERT_NE(gift, nullptr);
        // A kind outside these two gives a null window: its row is still shown and tapped, but no
        // window is checked or counted.
        const char *window = gift->refTipGift->TipGiftType == TipGiftType::GoldProduct ? "GoldItemWindow"
                             : gift->refTipGift->TipGiftType == TipGiftType::Cash      ? "TipGiftWindow"
                                                                                       : nullptr;
        SCOPED_TRACE(window != nullptr ? window : "none");
        // Cast back to the base pointer so the message carries the same argument type as the news
        // tips do.
        Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo *>(gift)});
        Frame();
        // The row is looked up by its tip, not by position, because rows freed by earlier gifts
        // are reused and moved.
        TipBtnView *row = nullptr;
        for (const auto &view : tips.viewList) {
            row = view->tipInfo == gift ? view.get() : row;
        }
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(row->btnTip->GetGameObject()));
        Run(0.5f);
        if (window != nullptr) {
            EXPECT_TRUE(WindowMgr::Instance().IsOpen(window));
            // Closed and given time to finish, so the next gift's tap starts without this window
            // open.
            WindowMgr::Instance().CloseWindow(window);
            Run(0.5f);
            ++checked;
        }
    }
    // Guards against a loop that passes without having checked any window.
    EXPECT_GE(checked, 2) << "the shipped gifts: treasure and cash";
}

TEST_F(MainScreenPanelsTest, FirstHiredCEOGrowsTheColumnToTwoRowsWithTheCEOsPortrait) {
    RevealButtons();
    CEOPanelProxy &ceos = *Top().ceoPanelProxy;
    // The list button takes a row of its own, so the height is (CEOs + 1) * 144: 288 with one
    // hired, 144 with none.
    const float row = 130 + 14;
    EXPECT_TRUE(ceos.viewList.empty());
    CEOInfo *ceo = CEOMgr::Instance().InfoList().front().get();
    // Level 1 counts as hired and level 0 as not; the column follows only once CEOUpgrade is sent.
    ceo->SetLv(1);
    Send::SendMsg(SendType::CEOUpgrade);
    ASSERT_EQ(ceos.viewList.size(), 1u);
    EXPECT_EQ(ceos.ceoCount, 1);
    EXPECT_FLOAT_EQ(Height(ceos.ItemGO), 2 * row) << "the list button and one CEO";
    EXPECT_TRUE(ceos.viewList[0]->ItemGO->ActiveSelf());
    EXPECT_EQ(ceos.viewList[0]->imgIcon->Sprite(), ceo->GetCEOIcon());
    EXPECT_FALSE(ceos.ceoBtnPrefab->ActiveSelf()) << "the template row stays hidden";
    // A tap on the row opens that CEO's upgrade window.
    ASSERT_TRUE(Tap(ceos.viewList[0]->btnClick->GetGameObject()));
    Run(0.5f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("CEOUpgradeWindow"));
    EXPECT_EQ(CEOUpgradeWindow::Instance()->ceoInfo, ceo);
    WindowMgr::Instance().CloseWindow("CEOUpgradeWindow");
    Run(0.5f);

    // Back to level 0, the view stays in viewList, so index 0 is still valid, but its row no
    // longer adds height.
    ceo->SetLv(0);
    Send::SendMsg(SendType::CEOUpgrade);
    EXPECT_FALSE(ceos.viewList[0]->ItemGO->ActiveSelf()) << "kept, hidden";
    EXPECT_FLOAT_EQ(Height(ceos.ItemGO), row);
}

// The windows these buttons open come with their own templates; until a template ships,
// a tap logs it and nothing else happens.
TEST_F(MainScreenPanelsTest, EveryPanelButtonOpensItsWindowOrLogsItsMissingTemplate) {
    RevealButtons();
    struct Case {
        const char *path;
        const char *window;
    };
    const Case cases[] = {
        {"Root/Bottom/btnShop", "ShopWindow"},       {"Root/Bottom/btnMisson", "MissionWindow"},
        {"Root/Bottom/btnUpgrade", "UpgradeWindow"}, {"Root/Bottom/btnAchievement", "AchievementWindow"},
        {"Root/Top/btnSpin", "SpinWindow"},          {"Root/Top/LeftPanel/CEO/Ceo00/BtnCeo", "CEOWindow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(Tap(MAIN, c.path));
        Run(0.5f);
        const bool opened = WindowMgr::Instance().IsOpen(c.window);
        // Either outcome passes, but the error must name this very window, so a message logged for
        // another case cannot satisfy it.
        EXPECT_TRUE(opened || log.Has(host::LogLevel::Error, fmt::format("无法获得窗口{0}资源！", c.window)));
        if (opened) {
            WindowMgr::Instance().CloseWindow(c.window);
            Run(0.5f);
        }
    }
    // Opening and closing the other windows must leave the main screen itself open.
    EXPECT_TRUE(WindowMgr::Instance().IsOpen(MAIN));
}

TEST_F(MainScreenPanelsTest, NavigationFollowsTheFactoriesAndThePortalButtonOnlyOnTheWorldsLastFactory) {
    RevealButtons();
    host::GameObject *pre = Find(MAIN, "Root/Bottom/btnPre");
    host::GameObject *next = Find(MAIN, "Root/Bottom/btnNext");
    host::GameObject *portal = Find(MAIN, "Root/Bottom/btnPortal");
    EXPECT_FALSE(pre->ActiveSelf()) << "the first factory";
    EXPECT_FALSE(portal->ActiveSelf());
    // Whether the next button shows on the first factory depends on the manager's answer, so the
    // two are compared instead of assuming a value.
    EXPECT_EQ(next->ActiveSelf(), FactoryMgr::Instance().IsShowNextWorld());

    FactoryMgr::Instance().SetCurFactoryID(3); // the first world's last factory
    EXPECT_TRUE(pre->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_TRUE(portal->ActiveSelf());
    // Set up after the factory switch so that only the portal tap's messages are recorded.
    BusRecorder bus{SendType::ShowPortal, SendType::HideTopPanel};
    ASSERT_TRUE(Tap(portal));
    // The size is asserted first because the entries are then read by index; their order matters
    // too, ShowPortal before HideTopPanel.
    ASSERT_EQ(bus.messages.size(), 2u);
    EXPECT_EQ(bus.messages[0].type, SendType::ShowPortal);
    EXPECT_EQ(bus.messages[1].type, SendType::HideTopPanel);
    EXPECT_FALSE(Find(MAIN, "Root/Top")->ActiveSelf());
}

} // namespace
