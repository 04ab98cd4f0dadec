// The top bar on its shipped template: which messages refresh which counters,
// the income text, the shop button's boost colours, the close button lent to
// another window, and the reward icons that burst and fly to their counter.
#include "ui/windows/TopDataWindow.h"
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "economy/CurrencyType.h"
#include "economy/EconomyFixture.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Pointer.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "ui/FxCoinProxy.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/SettingWindow.h"

#include <glm/geometric.hpp>

using namespace economytest;

namespace {

// A fixed step makes the number of frames in each wait predictable, which the burst timing test
// depends on.
constexpr float DT = 1.0f / 60.0f;
// UI world positions lie on the canvases' plane, at depth 100.
constexpr float UI_Z = 100.0f;

// Runs the bar on top of the economy managers, so tests can change gold, floors and boosts for
// real and watch the texts follow. The bar itself starts closed; each test opens it when its
// starting state is ready.
class TopDataWindowTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The types must be registered before the UI root is created, since templates name their
        // components by type.
        RegisterGameTypes();
        // A fixed screen size keeps the world-to-screen conversion of the touch test the same on
        // every run.
        host::UiSystem::Main().SetScreenSize({540, 960});
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        ObjectPool::Instance().Init();
        InitManagers();
        top = TopDataWindow::Instance();
        ASSERT_NE(top, nullptr);
    }

    void Frame() { StepUiFrame(DT); }
    // Runs whole frames until the time is covered, so a wait is rounded up: 0.24 s takes 15
    // frames, which is 0.25 s.
    void FrameFor(float seconds) {
        for (float t = 0; t < seconds; t += DT) {
            Frame();
        }
    }
    // Opens the bar and lets its open animation finish.
    void Open() {
        WindowMgr::Instance().OpenWindow<TopDataWindow>();
        FrameFor(1.0f);
    }
    static std::string ACNum(double v) { return ToolMgr::Instance().ACNum(v, false, 3); }
    // Writes a text the formatter would not produce into each counter; one that still reads
    // "stale" afterwards was not refreshed.
    void MarkStale() {
        top->txtCurrency->SetText("stale");
        top->txtDiamond->SetText("stale");
        top->txtIncome->SetText("stale");
    }
    // The order is gold, diamonds, income; expected lists must follow it.
    std::vector<std::string> Texts() const {
        return {top->txtCurrency->GetText(), top->txtDiamond->GetText(), top->txtIncome->GetText()};
    }
    // The reward icons now flying (active FxFly objects on the System layer).
    std::vector<FxCoinProxy *> Flying() const {
        std::vector<FxCoinProxy *> out;
        host::GameObject *layer = UIRootTwoD::Instance()->systemCanvas;
        for (int i = 0; i < layer->ChildCount(); ++i) {
            host::GameObject *child = layer->GetChild(i);
            auto *fx = child->GetComponent<FxCoinProxy>();
            // Icons that have landed are deactivated, so the active check keeps finished ones out
            // of the count.
            if (fx != nullptr && child->ActiveSelf()) {
                out.push_back(fx);
            }
        }
        return out;
    }
    // Asks for icons by message instead of calling the bar, so the request also tests whether the
    // bar is listening.
    static void FlyCoin(CurrencyType type, glm::vec3 start, int count) {
        Send::SendMsg(SendType::ShowFlyCoin, {MsgArg(type), MsgArg(start), MsgArg(count)});
    }

    TopDataWindow *top = nullptr;
};

// Scales bytes to the 0 to 1 range with full alpha: 0x8C is 140, which gives about 0.549.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

} // namespace

TEST_F(TopDataWindowTest, CurrencyMessagesRefreshAllThreeIncomeOnlyItsOwnAndFramesNothing) {
    SetGold(1234);
    CurrencyMgr::Instance().SetDiamond(56);
    Open();
    // No floor earns anything yet, so the income part is the formatted zero with its suffix.
    const std::vector<std::string> fresh{ACNum(1234), ACNum(56), ACNum(0) + "/s"};
    EXPECT_EQ(Texts(), fresh) << "the bar fills itself when it opens";

    // Two seconds of frames without a message must leave the marks alone, which shows that the
    // counters change on messages and not by polling.
    MarkStale();
    FrameFor(2.0f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"stale", "stale", "stale"})) << "no per-frame refresh";

    Send::SendMsg(SendType::FreshIncome);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"stale", "stale", ACNum(0) + "/s"}));

    // Either currency message rewrites all three texts, income included, whereas FreshIncome above
    // touched only its own. The marks are renewed each round so that one message cannot profit
    // from the other's refresh.
    for (SendType type : {SendType::GoldChange, SendType::DiamondChange}) {
        MarkStale();
        Send::SendMsg(type);
        EXPECT_EQ(Texts(), fresh) << static_cast<int>(type);
    }
    SetGold(9876); // the wallet's own GoldChange
    EXPECT_EQ(top->txtCurrency->GetText(), ACNum(9876));

    // Closed, the bar hears nothing.
    WindowMgr::Instance().CloseWindow<TopDataWindow>();
    FrameFor(1.0f);
    // The texts still exist after the close, so marks left in place prove that the handlers are
    // gone.
    MarkStale();
    for (SendType type : {SendType::GoldChange, SendType::DiamondChange, SendType::FreshIncome}) {
        Send::SendMsg(type);
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"stale", "stale", "stale"}));
    FlyCoin(CurrencyType::Cash, glm::vec3(0.0f, 0.0f, UI_Z), 3);
    EXPECT_TRUE(Flying().empty());
    // With the bar closed, the request must neither show the button nor store a window name that
    // would still be there at the next opening.
    Send::SendMsg(SendType::ShowTopClose, {MsgArg("SettingWindow")});
    EXPECT_FALSE(top->btnClose->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(top->closeWindowName.empty());
}

TEST_F(TopDataWindowTest, ShopButtonsAskForTheShopAndTheGearOpensTheSettingsOnlyWhileOpen) {
    Open();
    for (host::Button *b : {top->btnAddMoney, top->btnAddDiamond, top->btnShop}) {
        b->Click();
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("ShopWindow")) << "each opens the shop";
        WindowMgr::Instance().CloseWindow("ShopWindow");
        // Lets the shop finish closing before the next button is tried, so that each IsOpen check
        // speaks for its own click.
        FrameFor(0.5f);
    }
    top->btnSetting->Click();
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SettingWindow"));
    WindowMgr::Instance().CloseWindow<SettingWindow>();

    WindowMgr::Instance().CloseWindow<TopDataWindow>();
    for (host::Button *b : {top->btnAddMoney, top->btnAddDiamond, top->btnShop, top->btnSetting}) {
        // Fires the event directly, so any handler still attached would run even though the bar is
        // closed.
        b->onClick.Invoke();
    }
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("ShopWindow")) << "handlers leave with ClearMsg";
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
}

TEST_F(TopDataWindowTest, IncomeOf1500PerSecondShowsItsShortNotationAndPerSecond) {
    Open();
    FloorInfo *floor = Floor(2); // level 21 of the second floor earns 3000 every 2 s
    floor->SetLevel(21);
    floor->State = FloorState::Unlock;
    // The refresh runs from the bottom up: floor data first, then the factory's income, then the
    // total over the factories. The last call also sends the message that updates the open bar.
    floor->RefreshData();
    Factory(1)->RefreshSecondIncome();
    FactoryMgr::Instance().RefreshTotalPerSecondIncome(); // sends FreshIncome
    ASSERT_DOUBLE_EQ(FactoryMgr::Instance().FactorysPerSecondIncome(), 1500.0);
    EXPECT_EQ(top->txtIncome->GetText(), ACNum(1500) + "/s");
    EXPECT_NE(top->txtIncome->GetText(), "1500/s") << "shown in the short notation";
}

TEST_F(TopDataWindowTest, ShopButtonShowsTheBoostStateFromTheStart) {
    struct Case {
        bool boosted;
        float totalMul;
        glm::vec4 colour, shadow;
    };
    const Case cases[] = {
        {false, 1.0f, Rgb(0x8C, 0x8C, 0x8C), Rgb(0x35, 0x35, 0x35)},
        {true, 2.0f, Rgb(0x27, 0xDA, 0x1D), Rgb(0x05, 0x65, 0x0A)},
    };
    // The plain case has to come first, because the boost added for the second one is not taken
    // away again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.totalMul);
        if (c.boosted) {
            // The boost is added while the bar is closed and hears no messages, so the colours
            // checked below can only come from the state the bar reads when it opens.
            BoostMgr::Instance().AddBoost(1, true, false); // the x2 item
        }
        ASSERT_EQ(BoostMgr::Instance().TotalMul(), c.totalMul);
        Open();
        auto *image = top->btnShop->GetGameObject()->GetComponent<host::Image>();
        auto *shadow = top->btnShop->GetGameObject()->GetComponent<host::Shadow>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(shadow, nullptr);
        for (int i = 0; i < 4; ++i) {
            // Compared with a small tolerance, since the two sides may reach the same colour by
            // different float arithmetic.
            EXPECT_NEAR(image->Color()[i], c.colour[i], 1e-6f) << i;
            EXPECT_NEAR(shadow->EffectColor()[i], c.shadow[i], 1e-6f) << i;
        }
        WindowMgr::Instance().CloseWindow<TopDataWindow>();
        FrameFor(1.0f);
    }
}

TEST_F(TopDataWindowTest, CloseButtonClosesTheWindowThatAskedForItThenHides) {
    Open();
    host::GameObject *btn = top->btnClose->GetGameObject();
    EXPECT_FALSE(btn->ActiveSelf()) << "hidden until a window asks for it";
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    const std::vector<std::string> open = WindowMgr::Instance().OpenList();
    // With no window name stored yet, the handler must leave the list of open windows as it was,
    // the settings window included.
    top->btnClose->onClick.Invoke(); // before any ShowTopClose: nothing
    EXPECT_EQ(WindowMgr::Instance().OpenList(), open);
    EXPECT_FALSE(btn->ActiveSelf());

    Send::SendMsg(SendType::ShowTopClose, {MsgArg("SettingWindow")});
    EXPECT_TRUE(btn->ActiveSelf());
    EXPECT_EQ(top->closeWindowName, "SettingWindow");
    top->btnClose->Click();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
    EXPECT_FALSE(btn->ActiveSelf());
    // Only the button's visibility shows that the request is over; the stored name stays until
    // another ShowTopClose replaces it.
    EXPECT_EQ(top->closeWindowName, "SettingWindow") << "the name stays";

    // The window closed some other way: the button only hides.
    FrameFor(1.0f);
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Send::SendMsg(SendType::ShowTopClose, {MsgArg("SettingWindow")});
    // Closing the window elsewhere sends the bar nothing that hides the button, so it is still
    // showing below. Clicking it then finds no such window open, and must hide the button without
    // closing anything else.
    WindowMgr::Instance().CloseWindow<SettingWindow>();
    FrameFor(1.0f);
    const std::vector<std::string> before = WindowMgr::Instance().OpenList();
    EXPECT_TRUE(btn->ActiveSelf());
    top->btnClose->Click();
    EXPECT_FALSE(btn->ActiveSelf());
    EXPECT_EQ(WindowMgr::Instance().OpenList(), before);
}

TEST_F(TopDataWindowTest, FiveDiamondsStartTogetherTowardsTheDiamondCounterAndNoneForZero) {
    Open();
    const glm::vec3 start(0.0f, -2.0f, UI_Z);
    FlyCoin(CurrencyType::Diamond, start, 0);
    EXPECT_TRUE(Flying().empty());
    // A count of zero has to return before the pool is touched, so the icon's prefab has no entry
    // there yet.
    EXPECT_EQ(ObjectPool::Instance().GODic.count("FxFly"), 0u) << "nothing even loaded for zero icons";

    FlyCoin(CurrencyType::Diamond, start, 5);
    std::vector<FxCoinProxy *> icons = Flying();
    ASSERT_EQ(icons.size(), 5u);
    const glm::vec3 target = top->imgDiamond->GetTransform()->Position();
    for (FxCoinProxy *fx : icons) {
        EXPECT_EQ(fx->imgCoin->Sprite(), "diamond_11");
        EXPECT_EQ(fx->GetTransform()->LocalScale(), glm::vec3(2.56f));
        EXPECT_EQ(fx->targetPos, target);
        // Each icon first bursts to a point 0.75 units from the start, and only then heads for the
        // counter.
        EXPECT_NEAR(glm::distance(fx->flyPos, start), 0.75f, 1e-4f);
        EXPECT_TRUE(fx->tweener.IsActive()) << "every icon starts in the same frame";
    }
    Frame();
    // After a single frame every icon has already moved, so there is no stagger between them.
    for (FxCoinProxy *fx : icons) {
        EXPECT_NE(fx->GetTransform()->Position(), start);
    }
    // Four seconds cover both the burst and the flight, after which no icon may remain active.
    FrameFor(4.0f);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(TopDataWindowTest, CashFliesToTheCoinCounterAndAnUnknownTypeToTheOrigin) {
    Open();
    FlyCoin(CurrencyType::Cash, glm::vec3(0.0f, 0.0f, UI_Z), 1);
    ASSERT_EQ(Flying().size(), 1u);
    FxCoinProxy *coin = Flying()[0];
    EXPECT_EQ(coin->imgCoin->Sprite(), "coin_02a");
    EXPECT_EQ(coin->GetTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(coin->targetPos, top->imgCoin->GetTransform()->Position());
    // The first icon must have landed before the next is sent, or the count of one below would be
    // two.
    FrameFor(4.0f);
    // The value 99 is no known currency: the icon keeps the coin picture, but without a counter to
    // aim at its target is the zero vector.
    FlyCoin(static_cast<CurrencyType>(99), glm::vec3(1.0f, 1.0f, UI_Z), 1);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying()[0]->imgCoin->Sprite(), "coin_02a");
    EXPECT_EQ(Flying()[0]->targetPos, glm::vec3(0.0f));
}

TEST_F(TopDataWindowTest, ATouchDuringTheBurstIsIgnoredAfterItTheIconFliesOnAndReturnsToThePool) {
    Open();
    FlyCoin(CurrencyType::Diamond, glm::vec3(0.0f, -2.0f, UI_Z), 1);
    ASSERT_EQ(Flying().size(), 1u);
    FxCoinProxy *fx = Flying()[0];
    host::GameObject *go = fx->GetGameObject();
    // Where the burst ends. Copied now so that later positions can be measured against it once the
    // icon has moved on.
    const glm::vec3 burstEnd = fx->flyPos;

    // A real touch on the icon mid-burst: not collected, the burst goes on to its point.
    FrameFor(0.1f);
    const glm::vec2 at = host::UiSystem::Main().UiWorldToScreen(fx->GetTransform()->Position());
    // Makes sure that the touch really lands on the icon; a miss would also leave the burst
    // undisturbed and the test would prove nothing.
    ASSERT_EQ(host::UiSystem::Main().Raycast(at), fx->imgCoin->GetGameObject())
        << "the icon is under the touch";
    host::Pointer::Main().Press(at);
    Frame();
    host::Pointer::Main().Release(at);
    EXPECT_FALSE(fx->CanCollect());
    // The burst lasts 0.375 s. So far 6 frames and the one of the touch have passed; these 15 make
    // 22, or about 0.367 s, so the icon is almost at its point but still moving.
    FrameFor(0.24f); // the burst lasts 0.75 x 0.5 s
    EXPECT_LT(glm::distance(fx->GetTransform()->Position(), burstEnd), 0.05f);
    EXPECT_TRUE(fx->tweener.IsActive());

    // Once the burst ends the icon flies on to its counter by itself.
    FrameFor(0.1f);
    // Six more frames bring the time to about 0.467 s, past the end of the burst, so the icon must
    // have left its point and come nearer to the counter.
    EXPECT_GT(glm::distance(fx->GetTransform()->Position(), burstEnd), 0.1f);
    EXPECT_LT(glm::distance(fx->GetTransform()->Position(), fx->targetPos),
              glm::distance(burstEnd, fx->targetPos));
    EXPECT_FALSE(fx->CanCollect()) << "collected once";
    FrameFor(3.0f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->Parent(), ObjectPool::Instance().PoolTrans()->GetGameObject());
    // The pool files idle objects under their name. Exactly one entry means that the icon was
    // returned once; a second would let the same object be handed out for two icons.
    const auto &idle = ObjectPool::Instance().poolDic[go->Name()];
    EXPECT_EQ(std::count(idle.begin(), idle.end(), go), 1);

    // The next icon is the same object, taken back from the pool.
    FlyCoin(CurrencyType::Cash, glm::vec3(0.0f, 0.0f, UI_Z), 1);
    // Diamonds and cash share one pool, so the object that flew as a diamond comes back as a coin.
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying()[0]->GetGameObject(), go);
}
