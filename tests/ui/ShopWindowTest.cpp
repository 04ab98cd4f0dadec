// The shop on its shipped template and tables, by real taps: the rows of both
// groups, buying a boost and a time warp, too few diamonds, a boost row
// without its record, the page back at the top on opening, and the top bar's
// close button that closes the shop from above it.
#include "MetaWindowFixture.h"

#include "economy/CurrencyType.h"
#include "economy/EconomyFixture.h"
#include "framework/ToolMgr.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Text.h"
#include "meta/ShopItemInfo.h"
#include "refdata/RefShop.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/TopDataWindow.h"

using namespace metawindow;

namespace {

// Opens the shop, finds rows by item id, taps their buttons, and then compares balances, the boost
// multiplier, the toast text and the recorded coin-burst messages with what the purchase should
// change. Balances are set before the tap, so each expected result is the start value less the
// row's price. Layout tests check the scroll position and what lies under the pointer. A derived
// fixture swaps in a small shop table to reach a boost without a record.
class ShopWindowTest : public MetaWindowTest {
protected:
    // Searches by item id, so the order of rows does not matter, and skips views that have no item
    // yet. ADD_FAILURE does not stop the test, so the first row is returned to keep the reference
    // valid; the group must therefore not be empty.
    static GroupItemView &RowOf(ShopGroupView &group, int itemId) {
        for (auto &view : group.viewList) {
            if (view->info != nullptr && view->info->refShop->ItemId == itemId) {
                return *view;
            }
        }
        ADD_FAILURE() << "no row for item " << itemId;
        return *group.viewList.front();
    }
    // Reads the text the tip window holds now, whether or not it is still showing, so call it
    // right after the action under test.
    static std::string Toast() { return MsgTipWindow::Instance()->txtTitle->GetText(); }
    static std::string ACNum(double v) { return ToolMgr::Instance().ACNum(v, false, 3); }
};

TEST_F(ShopWindowTest, BothGroupsShowEveryItemWithItsPriceAndWhatItGives) {
    ShopWindow *shop = Open<ShopWindow>();
    // The expected counts come from ShopMgr, so adding a row to the table does not break the test.
    ASSERT_EQ(shop->timeWarpGroup->viewList.size(),
              ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size());
    ASSERT_EQ(shop->boostGroup->viewList.size(), ShopMgr::Instance().GetTypeList(ItemType::Boost).size());
    GroupItemView &warp = RowOf(*shop->timeWarpGroup, 1);
    EXPECT_EQ(warp.txtMul->GetText(), "1-Hour Time Warp");
    // One hour is 3600 seconds of the current income. It is computed here because the income
    // depends on the factories, and formatted by the same ACNum for an exact text match.
    EXPECT_EQ(warp.txtTitle->GetText(), ACNum(FactoryMgr::Instance().FactorysPerSecondIncome() * 3600));
    EXPECT_EQ(warp.txtCost->GetText(), "20");
    GroupItemView &boost = RowOf(*shop->boostGroup, 13);
    EXPECT_EQ(boost.txtMul->GetText(), "x10");
    EXPECT_EQ(boost.txtTitle->GetText(), "30-Minute x10 Income");
    EXPECT_EQ(boost.txtCost->GetText(), "36");
    for (const auto &view : shop->boostGroup->viewList) {
        EXPECT_TRUE(Shows(view->button)) << "every row is on the page";
    }
}

TEST_F(ShopWindowTest, ABoostTapPaysDiamondsAndStartsTheBoost) {
    CurrencyMgr::Instance().SetDiamond(100);
    ShopWindow *shop = Open<ShopWindow>();
    // Only a rise over this earlier value is checked, so boosts already running do not disturb the
    // test.
    const float before = BoostMgr::Instance().GetTotalMul();
    ASSERT_TRUE(Tap(RowOf(*shop->boostGroup, 11).button));
    // Item 11 costs 30 diamonds: 100 - 30 = 70.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 70.0);
    EXPECT_GT(BoostMgr::Instance().GetTotalMul(), before);
    EXPECT_EQ(Toast(), "Get 4-Hour x2 Income Boost!");
}

TEST_F(ShopWindowTest, ATimeWarpPaysCashAndBurstsCoinsButWithoutDiamondsSaysSoAndBurstsNothing) {
    economytest::BusRecorder bus({SendType::ShowFlyCoin});
    // Ten diamonds are below the warp's price of 20, so the first tap must leave the gold
    // untouched; with 30 the second tap leaves 10.
    CurrencyMgr::Instance().SetDiamond(10);
    ShopWindow *shop = Open<ShopWindow>();
    const double gold = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(Tap(RowOf(*shop->timeWarpGroup, 1).button));
    EXPECT_EQ(Toast(), "Not much diamonds");
    EXPECT_EQ(bus.Count(SendType::ShowFlyCoin), 0u);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
    Seconds(2.5f);
    CurrencyMgr::Instance().SetDiamond(30);
    // Taken before the tap, so the expected payout rests on the income at the moment of purchase.
    const double income = FactoryMgr::Instance().FactorysPerSecondIncome();
    ASSERT_TRUE(Tap(RowOf(*shop->timeWarpGroup, 1).button));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 10.0);
    // The balance ends up a whole number, so the expected sum is rounded as well before the
    // comparison.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(gold + income * 3600));
    // The recorder has listened since the start of the test, so a count of one also covers the
    // refused first try.
    ASSERT_EQ(bus.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(bus.Last(SendType::ShowFlyCoin)->args[0].AsEnum<CurrencyType>(), CurrencyType::Cash);
    EXPECT_EQ(bus.Last(SendType::ShowFlyCoin)->args[2].AsInt(), 20);
}

TEST_F(ShopWindowTest, OpeningShowsThePageFromTheTopAgain) {
    ShopWindow *shop = Open<ShopWindow>();
    // This pointer is used again after the reopening, which relies on the window keeping its
    // objects when it closes.
    host::RectTransform *page = shop->groupParent->GetRectTransform();
    // Moves the page 400 units away from the top, as scrolling would; without it the zero below
    // would prove nothing.
    page->SetAnchoredPosition({0.0f, 400.0f});
    WindowMgr::Instance().CloseWindow<ShopWindow>();
    Frames(30);
    Open<ShopWindow>();
    EXPECT_FLOAT_EQ(page->AnchoredPosition().y, 0.0f);
    EXPECT_GT(page->SizeDelta().y, 7 * 200.0f) << "the page is as tall as its rows";
}

// The shop asks the top bar for its close button; a real tap on it (drawn above the
// shop, which leaves the bar uncovered) closes the shop and hides the button again.
TEST_F(ShopWindowTest, TheTopBarsCloseButtonStaysTappableAboveTheShopAndClosesIt) {
    TopDataWindow *top = Open<TopDataWindow>();
    EXPECT_FALSE(Shows(top->btnClose));
    Open<ShopWindow>();
    ASSERT_TRUE(Shows(top->btnClose));
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(top->btnClose->GetGameObject(), at));
    // Asks what a pointer would hit there before tapping, so that a failure names the object in
    // the way. The hit can be a graphic inside the button, hence the test for descent.
    host::GameObject *hit = host::UiSystem::Main().Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(top->btnClose->GetGameObject())) << "hit " << hit->Name();
    ASSERT_TRUE(Tap(top->btnClose));
    Frames(30);
    EXPECT_FALSE(IsOpen(ShopWindow::CLASS_NAME));
    EXPECT_FALSE(Shows(top->btnClose));
}

// A boost row whose boost has no record keeps its template texts, logs once, and still buys.
class ShopDamagedTest : public ShopWindowTest {
protected:
    // Replaces the shop table once the shipped tables are loaded. Row 11 asks for boost 99, which
    // has no record, while row 1 keeps the time warp group filled.
    void AfterTables() override {
        LoadTable<RefShop>("s\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                           "1\tDiamond\tTimeWarp\t20\t3600\t1 Hour\n"
                           "11\tDiamond\tBoost\t25\t99\tGhost boost\n");
    }
};

TEST_F(ShopDamagedTest, ABoostRowWithoutItsRecordKeepsItsTextsLogsOnceAndCanStillBeTapped) {
    CurrencyMgr::Instance().SetDiamond(100);
    ShopWindow *shop = Open<ShopWindow>();
    GroupItemView &ghost = RowOf(*shop->boostGroup, 11);
    EXPECT_EQ(ghost.txtMul->GetText(), "x2") << "the template's text";
    EXPECT_EQ(CountText(log, "BoostInfo is null!"), 1u);
    ASSERT_TRUE(Tap(ghost.button));
    // The price of 25 in the replaced table is taken: 100 - 25 = 75.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 75.0) << "the purchase is still attempted";
    // The captured log is never cleared, so the count staying at one means that the redraw added
    // no second entry.
    EXPECT_EQ(CountText(log, "BoostInfo is null!"), 1u) << "the redraw after the purchase says it no more";
}

} // namespace
