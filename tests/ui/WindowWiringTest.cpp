// A window's table of messages and buttons: heard and answered only while the
// window is open, wired before its InitMsg, unwired after its ClearMsg, never
// doubled by reopening, and gone when the window dies.
#include "UiFixture.h"

#include "framework/Send.h"
#include "host/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ChildPath.h"
#include "ui/TipInfoWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace {

// Checks when a window's table of messages and buttons is connected, using two windows that count
// or list what reaches them. WindowMgr opens and closes them, Send delivers the messages, and
// clicks are raised directly on the template's buttons. The table has to be connected before
// InitMsg and stay so through ClearMsg, so WiredWindow sends itself a message from inside both
// hooks and notes the count. Outside that span the same message and click must change nothing, and
// the listener counts must return to zero.
constexpr ChildPath<host::Button> BTN_BUY{"Root/btnBuy"};
constexpr ChildPath<host::Button> BTN_GONE{"Root/btnGone"};

class WiredWindow : public BaseWindowWrapper<WiredWindow> {
public:
    static constexpr const char *CLASS_NAME = "WiredWindow";
    int golds = 0;
    int buys = 0;
    // -1 means the hook has not run, which keeps it apart from a hook that ran and heard nothing.
    int goldsSeenInInitMsg = -1;
    int goldsSeenInClearMsg = -1;

    // The array is static, so the returned span stays valid after the call.
    std::span<const WindowWire<WiredWindow>> Wires() const {
        static constexpr WindowWire<WiredWindow> wires[] = {
            {SendType::GoldChange, &WiredWindow::OnGold},
            {BTN_BUY, &WiredWindow::OnBuy},
            {BTN_GONE, &WiredWindow::OnBuy}, // not in the template
        };
        return wires;
    }
    // The table is live inside both hooks.
    void InitMsg() override {
        // The count is read straight after sending: it grows only if the gold row is already
        // connected at this point.
        Send::SendMsg(SendType::GoldChange);
        goldsSeenInInitMsg = golds;
    }
    void ClearMsg() override {
        // The same probe at the other end: the row must still be connected while the window is
        // being closed.
        Send::SendMsg(SendType::GoldChange);
        goldsSeenInClearMsg = golds;
    }

private:
    void OnGold(const MsgArgs &) { ++golds; }
    void OnBuy() { ++buys; }
};

// A tip window: the base's close and OK rows come first, then its own.
class WiredTip : public TipInfoWindow<WiredTip> {
public:
    static constexpr const char *CLASS_NAME = "WiredTip";
    // The base's buttons and the window's own rows write to this one list, so it shows the order
    // in which they were called.
    std::vector<std::string> heard;

    // BTN_OK comes from the base, which wires it too. One click on it should therefore call
    // OnOKClick and then OnOwnOK.
    std::span<const WindowWire<WiredTip>> Wires() const {
        static constexpr WindowWire<WiredTip> wires[] = {
            {SendType::ShowTip, &WiredTip::OnShowTip},
            {BTN_OK, &WiredTip::OnOwnOK},
        };
        return wires;
    }
    // This override and the next only record, so a click here does not close the window, and the
    // test closes it through WindowMgr.
    void OnCloseClick() override { heard.push_back("close"); }
    void OnOKClick() override { heard.push_back("ok"); }

private:
    void OnShowTip(const MsgArgs &) { heard.push_back("tip"); }
    void OnOwnOK() { heard.push_back("own ok"); }
};

class WindowWiringTest : public UiFixture {
protected:
    // Classes are registered before their templates are used. The WiredTip template holds both
    // buttons the base expects below Root/BG, while the WiredWindow template holds btnBuy and
    // leaves out btnGone.
    void SetUp() override {
        UiFixture::SetUp();
        host::ComponentRegistry::Get().RegisterScript<WiredWindow>("Window", WiredWindow::CLASS_NAME);
        host::ComponentRegistry::Get().RegisterScript<WiredTip>("Window", WiredTip::CLASS_NAME);
        Write("ui/Win_WiredTip.json",
              R"({"rect": true, "layer": "UI", "components": [{"type": "Window", "class": "WiredTip"},
                  {"type": "WindowInfo"}], "children": [{"name": "Root", "rect": true, "children": [
                  {"name": "BG", "rect": true, "children": [
                  {"name": "btnClose", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "btnOK", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})");
        Write("ui/Win_WiredWindow.json",
              R"({"rect": true, "layer": "UI", "components": [{"type": "Window", "class": "WiredWindow"},
                  {"type": "WindowInfo"}], "children": [{"name": "Root", "rect": true, "children": [
                  {"name": "btnBuy", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
    }
    WiredWindow *Window() { return WiredWindow::Instance(); }
    // Looks the button up anew on each call, so the window has to exist first.
    host::Button *Buy() { return BTN_BUY.Bind(Window()->GetGameObject()); }
    // One gold message and one tap on the buy button.
    void GoldAndBuy() {
        Send::SendMsg(SendType::GoldChange);
        Buy()->Click();
    }
};

} // namespace

TEST_F(WindowWiringTest, TableIsLiveOnlyWhileOpen) {
    // Closing a window that was never opened creates it hidden, which gives an object with buttons
    // whose table has not been connected yet.
    WindowMgr::Instance().CloseWindow<WiredWindow>(); // made, never opened
    ASSERT_NE(Window(), nullptr);
    GoldAndBuy();
    EXPECT_EQ(Window()->golds, 0);
    EXPECT_EQ(Window()->buys, 0);

    // The missing button is reported while the table is being connected, so the capture has to
    // start before the opening.
    host::LogCapture log;
    WindowMgr::Instance().OpenWindow<WiredWindow>();
    EXPECT_EQ(Window()->goldsSeenInInitMsg, 1);
    EXPECT_EQ(CountText(log, "WindowWiring: no button at Root/btnGone"), 1u);
    GoldAndBuy();
    // One message came from InitMsg and one from GoldAndBuy. Closing adds a third from ClearMsg,
    // and after that the count has to stay at 3.
    EXPECT_EQ(Window()->golds, 2);
    EXPECT_EQ(Window()->buys, 1);

    WindowMgr::Instance().CloseWindow<WiredWindow>();
    EXPECT_EQ(Window()->goldsSeenInClearMsg, 3);
    GoldAndBuy();
    EXPECT_EQ(Window()->golds, 3);
    EXPECT_EQ(Window()->buys, 1);
    // Zero listeners shows that the rows were removed, not merely ignored while the window is
    // closed.
    EXPECT_EQ(Buy()->onClick.ListenerCount(), 0);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 0u);
}

TEST_F(WindowWiringTest, ReopeningWiresOnce) {
    for (int round = 0; round < 3; ++round) {
        WindowMgr::Instance().OpenWindow<WiredWindow>();
        WindowMgr::Instance().OpenWindow<WiredWindow>(); // already open: nothing more
        WindowMgr::Instance().CloseWindow<WiredWindow>();
    }
    WindowMgr::Instance().OpenWindow<WiredWindow>();
    // Taken as a starting point because the hooks count as well: three rounds give two messages
    // each and the last opening one more, 7 in all, so the next message makes 8. If each round had
    // left a listener behind, a single message would add more than one.
    const int golds = Window()->golds;
    GoldAndBuy();
    EXPECT_EQ(Window()->golds, golds + 1);
    EXPECT_EQ(Window()->buys, 1);
    EXPECT_EQ(Buy()->onClick.ListenerCount(), 1);
    WindowMgr::Instance().CloseWindow<WiredWindow>();
}

TEST_F(WindowWiringTest, DestroyingAnOpenWindowLeavesNoListener) {
    WindowMgr::Instance().OpenWindow<WiredWindow>();
    // Fetched beforehand, since the window cannot be asked for its button after it has been
    // destroyed.
    host::Button *buy = Buy();
    // Destroyed without being closed first, so the removal of the listeners cannot depend on
    // CloseWindow.
    host::GameObject::Destroy(Window()->GetGameObject());
    EXPECT_EQ(buy->onClick.ListenerCount(), 0);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 0u);
    Send::SendMsg(SendType::GoldChange); // reaches nobody, and nothing dangles
}

TEST_F(WindowWiringTest, TipWindowWiresItsBaseButtonsThenItsOwnTable) {
    WindowMgr::Instance().OpenWindow<WiredTip>();
    WiredTip *tip = WiredTip::Instance();
    ASSERT_NE(tip, nullptr);
    host::GameObject *go = tip->GetGameObject();
    Send::SendMsg(SendType::ShowTip);
    WiredTip::BTN_OK.Bind(go)->Click();
    WiredTip::BTN_CLOSE.Bind(go)->Click();
    // Four entries from one message and two clicks: the OK click gives "ok" from the base and then
    // "own ok" from the window's table.
    EXPECT_EQ(tip->heard, (std::vector<std::string>{"tip", "ok", "own ok", "close"}));

    WindowMgr::Instance().CloseWindow<WiredTip>();
    // The closed window still exists, so its list can be emptied and the same buttons clicked
    // again to show that nothing answers.
    tip->heard.clear();
    Send::SendMsg(SendType::ShowTip);
    WiredTip::BTN_OK.Bind(go)->Click();
    WiredTip::BTN_CLOSE.Bind(go)->Click();
    EXPECT_TRUE(tip->heard.empty());
}
