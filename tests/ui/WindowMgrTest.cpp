// The window framework: hook order, groups, masks, animations and their
// interruption, missing templates, the tap-outside catcher.
#include "UiFixture.h"

#include <algorithm>

#include "host/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

namespace {

// Opens and closes small recording windows through WindowMgr and checks the hooks that ran, the
// list of open windows and the state of their objects. WriteWindow supplies a template with the
// settings under test, the registry maps its class name to WinA or WinB, and each hook of those
// classes appends a line to this shared list. Tests read the list through TakeHooks, which also
// empties it, so an expectation covers just the hooks since the previous read. Where an animation
// is set, StepFor moves time to a point before or after its end to separate the hooks that run at
// once from those that wait.
std::vector<std::string> g_hooks; // "<class>.<hook>" in call order

// Notes each hook under the class name of T, so windows of different classes can share one list
// and their relative order stays visible. A subclass passes itself as T and must declare
// CLASS_NAME.
template <class T> class Recording : public BaseWindowWrapper<T> {
public:
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        // The base version still has to run after the note; the other overrides record and do
        // nothing else.
        BaseWindowWrapper<T>::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }

private:
    void Note(const char *hook) { g_hooks.push_back(std::string(T::CLASS_NAME) + "." + hook); }
};

class WinA : public Recording<WinA> {
public:
    static constexpr const char *CLASS_NAME = "WinA";
};
class WinB : public Recording<WinB> {
public:
    static constexpr const char *CLASS_NAME = "WinB";
};

class WindowMgrTest : public UiFixture {
protected:
    // The list is a global that outlives a single test, so it is cleared here. Both classes are
    // registered before a template naming them can be loaded, and the root must exist because
    // windows are placed under its canvases.
    void SetUp() override {
        UiFixture::SetUp();
        g_hooks.clear();
        host::ComponentRegistry::Get().RegisterScript<WinA>("Window", "WinA");
        host::ComponentRegistry::Get().RegisterScript<WinB>("Window", "WinB");
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
    }
    WindowMgr &Mgr() { return WindowMgr::Instance(); }
    // Returns the hooks so far and leaves the list empty in one step.
    std::vector<std::string> TakeHooks() { return std::exchange(g_hooks, {}); }
};

using Hooks = std::vector<std::string>;

TEST_F(WindowMgrTest, OpenRunsHooksInOrderAndOpeningAgainChangesNothing) {
    WriteWindow("WinA", "");
    Mgr().OpenWindow<WinA>();
    // No time is stepped: without an animation type, OnOpen runs within the OpenWindow call, and
    // OnClose below runs within CloseWindow.
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.InitCtrl", "WinA.OnPreOpen", "WinA.InitMsg", "WinA.OnOpen"}));
    ASSERT_NE(WinA::Instance(), nullptr);
    host::GameObject *go = WinA::Instance()->GetGameObject();
    EXPECT_TRUE(go->ActiveInHierarchy());
    EXPECT_EQ(go->Name(), "Win_WinA");
    EXPECT_EQ(go->Parent(), UIRootTwoD::Instance()->normalCanvas);

    Mgr().OpenWindow<WinA>();
    EXPECT_TRUE(TakeHooks().empty());
    EXPECT_EQ(Mgr().OpenList(), (std::vector<std::string>{"WinA"}));

    Mgr().CloseWindow<WinA>();
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.ClearMsg", "WinA.OnPreClose", "WinA.OnClose"}));
    // The object is still there after closing. It is hidden, not destroyed, which is why the
    // pointer taken earlier can be used.
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowMgrTest, ClosingANeverOpenedWindowCreatesItHiddenWithoutHooksBeyondCreation) {
    WriteWindow("WinA", "");
    Mgr().CloseWindow("WinA");
    // InitCtrl belongs to creation, so it runs even though the window was never opened. The close
    // hooks are left out because there was no opening to undo.
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.InitCtrl"}));
    ASSERT_NE(WinA::Instance(), nullptr);
    EXPECT_FALSE(WinA::Instance()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowMgrTest, OpeningAGroupWindowClosesItsRivalFirst) {
    // The close animation on this window is what makes the order visible: its OnPreClose runs at
    // once, while its OnClose has to wait for the tween.
    WriteWindow("WinA", R"("group": 2, "closeAnimType": "Scale")");
    WriteWindow("WinB", R"("group": 2)");
    Mgr().OpenWindow<WinA>();
    TakeHooks();
    Mgr().OpenWindow<WinB>();
    // B is made first, then its rival closes, then B opens.
    EXPECT_EQ(TakeHooks(), (Hooks{"WinB.InitCtrl", "WinA.ClearMsg", "WinA.OnPreClose", "WinB.OnPreOpen",
                                  "WinB.InitMsg", "WinB.OnOpen"}));
    // Long enough for the rival's scale tween to end. The new window did not wait for it, since
    // its OnOpen was already recorded above.
    StepFor(0.4f);
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.OnClose"}));
    EXPECT_EQ(Mgr().OpenList(), (std::vector<std::string>{"WinB"}));
}

TEST_F(WindowMgrTest, ClosingDuringTheOpenAnimationSkipsOnOpen) {
    // The open tween lasts 0.3 s and is cut off after 0.1 s. Had it survived the close, it would
    // have ended 0.2 s into the 0.5 s wait and added an OnOpen to the list.
    WriteWindow("WinA", R"("openAnimType": "Scale", "closeAnimType": "Alpha", "animTime": 0.3)");
    Mgr().OpenWindow<WinA>();
    StepFor(0.1f);
    Mgr().CloseWindow<WinA>();
    StepFor(0.5f);
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.InitCtrl", "WinA.OnPreOpen", "WinA.InitMsg", "WinA.ClearMsg",
                                  "WinA.OnPreClose", "WinA.OnClose"}));
    EXPECT_FALSE(WinA::Instance()->GetGameObject()->ActiveSelf());
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationSkipsOnClose) {
    // The two animations differ on purpose: closing moves the window towards y = -500, while
    // opening fades it and does not move it.
    WriteWindow("WinA",
                R"("openAnimType": "Alpha", "closeAnimType": "Position", "defaultPos": [0, -500, 0])");
    Mgr().OpenWindow<WinA>();
    StepFor(0.5f);
    TakeHooks();
    Mgr().CloseWindow<WinA>();
    // The close has begun but not finished, so OnClose is still pending when the window is opened
    // again. It must not turn up later and hide the reopened window.
    StepFor(0.1f);
    Mgr().OpenWindow<WinA>();
    StepFor(0.5f);
    EXPECT_EQ(TakeHooks(),
              (Hooks{"WinA.ClearMsg", "WinA.OnPreClose", "WinA.OnPreOpen", "WinA.InitMsg", "WinA.OnOpen"}));
    host::GameObject *go = WinA::Instance()->GetGameObject();
    EXPECT_TRUE(go->ActiveSelf());
    // The alpha animation would not bring the window back, so reopening has to restore the
    // position itself.
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().y, 0.0f);
}

TEST_F(WindowMgrTest, AnimationsRunOnRealTimeWhileTheGameClockIsPaused) {
    WriteWindow("WinA", R"("openAnimType": "Scale", "animTime": 0.3)");
    host::Services::Get().Time().SetPaused(true);
    Mgr().OpenWindow<WinA>();
    // 0.25 s is short of the 0.3 s tween, so InitMsg is still the last hook. The next 0.1 s brings
    // the total to 0.35 s and OnOpen follows, although the game clock stands still throughout.
    StepFor(0.25f);
    EXPECT_EQ(TakeHooks().back(), "WinA.InitMsg");
    StepFor(0.1f);
    EXPECT_EQ(TakeHooks(), (Hooks{"WinA.OnOpen"}));
    EXPECT_FLOAT_EQ(WinA::Instance()->GetGameObject()->GetTransform().LocalScale().x, 1.0f);
    // The clock is reached through the shared host services, so the pause is taken back before the
    // test ends.
    host::Services::Get().Time().SetPaused(false);
}

TEST_F(WindowMgrTest, TwoMaskedWindowsHoldTwoMasksEachDirectlyBeneath) {
    WriteWindow("WinA", R"("mask": true)");
    WriteWindow("WinB", R"("mask": true)");
    Mgr().OpenWindow<WinA>();
    Mgr().OpenWindow<WinB>();
    BaseWindow *a = WinA::Instance();
    BaseWindow *b = WinB::Instance();
    ASSERT_NE(a->Mask(), nullptr);
    ASSERT_NE(b->Mask(), nullptr);
    EXPECT_NE(a->Mask(), b->Mask());
    for (BaseWindow *w : {a, b}) {
        host::GameObject *mask = w->Mask()->ItemGO();
        EXPECT_EQ(mask->Name(), "Mask");
        EXPECT_EQ(mask->Parent(), w->GetGameObject()->Parent());
        // Directly beneath means the sibling index just before the window's, under the same
        // parent: a window at index 3 needs its mask at index 2.
        EXPECT_EQ(mask->GetSiblingIndex() + 1, w->GetGameObject()->GetSiblingIndex());
    }
    // Kept so that the reopened window can be compared with the very mask it gave back.
    MaskItemView *aMask = a->Mask();
    Mgr().CloseWindow<WinA>();
    // A mask given back is marked None and hidden but stays in the manager's list, ready for the
    // next window that needs one.
    EXPECT_EQ(aMask->State(), UIMaskState::None);
    EXPECT_FALSE(aMask->ItemGO()->ActiveSelf());
    Mgr().OpenWindow<WinA>();
    EXPECT_EQ(a->Mask(), aMask); // the freed mask is reused
    // Still two after three openings with a mask, so reopening added none.
    EXPECT_EQ(Mgr().MaskItemViewList().size(), 2u);
}

TEST_F(WindowMgrTest, MissingTemplateFailsOnceThenEveryOpenLogs) {
    host::LogCapture log;
    Mgr().OpenWindow("NoSuchWindow");
    Mgr().OpenWindow("NoSuchWindow");
    // The failed load is remembered: two attempts log the load failure and the missing resource
    // once each, but the failed opening twice.
    EXPECT_EQ(CountText(log, "Failed UIPrb_Local from ui/Win_NoSuchWindow"), 1);
    EXPECT_EQ(CountText(log, "无法获得窗口NoSuchWindow资源！"), 1);
    EXPECT_EQ(CountText(log, "open window fail window is null NoSuchWindow"), 2);
    EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowMgrTest, TemplateWithoutWindowClassIsTreatedAsMissing) {
    // Written by hand because this template must have a WindowInfo and no Window component.
    Write("ui/Win_Plain.json", R"({"rect": true, "components": [{"type": "WindowInfo"}]})");
    host::LogCapture log;
    EXPECT_EQ(Mgr().GetWindow("Plain"), nullptr);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "预制上没有挂对应的脚本:Plain"));
    // Opening takes the same failure path as a template that does not exist, and ends with the
    // same message.
    Mgr().OpenWindow("Plain");
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "open window fail window is null Plain"));
}

TEST_F(WindowMgrTest, CustomAnimationCompletesAtOnceAndLogs) {
    WriteWindow("WinA", R"("openAnimType": "Custom", "closeAnimType": "Custom")");
    host::LogCapture log;
    Mgr().OpenWindow<WinA>();
    Mgr().CloseWindow<WinA>();
    // One message for the opening and one for the closing. Neither leaves the window waiting, as
    // OnClose is already the last hook without a step of time.
    EXPECT_EQ(CountText(log, "未实现"), 2);
    EXPECT_EQ(TakeHooks().back(), "WinA.OnClose");
}

TEST_F(WindowMgrTest, TapOutsideCatcherIsTheFirstChildAndCloses) {
    WriteWindow("WinA", R"("closeOnEmpty": true)");
    Mgr().OpenWindow<WinA>();
    host::GameObject *catcher = WinA::Instance()->EmptyClose();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->Name(), "EmptyClose");
    EXPECT_EQ(catcher->GetSiblingIndex(), 0);
    // The click is raised on the button directly, so this checks what the button does, not whether
    // a pointer would reach it.
    catcher->GetComponent<host::Button>()->Click();
    EXPECT_TRUE(Mgr().OpenList().empty());
}

TEST_F(WindowMgrTest, StateSwitchGroupsCloseWindowsOfTheirGroupOnly) {
    // Group 0 can be closed like the others. The two windows have different groups, so opening the
    // second does not close the first.
    WriteWindow("WinA", R"("group": 0)");
    WriteWindow("WinB", R"("group": 3)");
    Mgr().OpenWindow<WinA>();
    Mgr().OpenWindow<WinB>();
    Mgr().CloseGroupWindow(0);
    EXPECT_EQ(Mgr().OpenList(), (std::vector<std::string>{"WinB"}));
}

TEST_F(WindowMgrTest, ASecondRootDestroysItself) {
    host::LogCapture log;
    UIRootTwoD *first = UIRootTwoD::Instance();
    host::GameObject *second = host::Scene::Main().Create("Root2");
    second->AddComponent<UIRootTwoD>();
    EXPECT_TRUE(log.Has(host::LogLevel::Info, " UIRoot2D Already Awaked !!! "));
    // The first root keeps its place and the newcomer destroys its whole object, so the canvases
    // that windows are attached to stay the same.
    EXPECT_EQ(UIRootTwoD::Instance(), first);
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(WindowMgrTest, EachWindowGoesIntoTheLayerOfItsType) {
    UIRootTwoD *root = UIRootTwoD::Instance();
    const std::pair<const char *, host::GameObject *> cases[] = {
        {"Normal", root->normalCanvas},
        {"Modal", root->modalCanvas},
        {"Tips", root->tipCanvas},
        {"System", root->systemCanvas},
    };
    for (const auto &[type, canvas] : cases) {
        SCOPED_TRACE(type);
        // A different template name for each type gives a newly made window each time, although
        // all of them use the class WinA. The object is therefore named after the template, as in
        // Win_LayerModal.
        const std::string file = std::string("Layer") + type;
        WriteWindow("WinA", std::string(R"("windowType": ")") + type + "\"", file);
        BaseWindow *win = Mgr().GetWindow(file);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->GetGameObject()->Parent(), canvas);
        EXPECT_EQ(win->GetGameObject()->Name(), "Win_" + file);
        EXPECT_FALSE(win->GetGameObject()->ActiveSelf());
    }
}

// Both tweens run together; only the scale tween finishes the sequence, so each hook runs once.
TEST_F(WindowMgrTest, ScaleAndAlphaMovesBothAndFinishesEachSequenceOnce) {
    // With 0.3 s for the animation, the steps of 0.15 s look at its middle and the further 0.3 s
    // go safely past its end.
    WriteWindow("WinA",
                R"("openAnimType": "ScaleAndAlpha", "closeAnimType": "ScaleAndAlpha", "animTime": 0.3)");
    Mgr().OpenWindow<WinA>();
    BaseWindow *win = WinA::Instance();
    host::Transform &tr = win->GetGameObject()->GetTransform();
    StepFor(0.15f);
    EXPECT_GT(tr.LocalScale().x, 0.0f);
    EXPECT_LT(tr.LocalScale().x, 1.0f);
    EXPECT_GT(win->GetCanvasGroup()->Alpha(), 0.0f);
    EXPECT_LT(win->GetCanvasGroup()->Alpha(), 1.0f);
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(win->GetCanvasGroup()->Alpha(), 1.0f);
    Mgr().CloseWindow<WinA>();
    StepFor(0.15f);
    // Halfway through closing the window must still be active; hiding it waits for the end of the
    // sequence.
    EXPECT_TRUE(win->GetGameObject()->ActiveSelf());
    EXPECT_LT(win->GetCanvasGroup()->Alpha(), 1.0f);
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(win->GetCanvasGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(win->GetGameObject()->ActiveSelf());
    // Taken once after both sequences, so a hook that both tweens had triggered would be counted
    // twice here.
    const Hooks hooks = TakeHooks();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "WinA.OnOpen"), 1);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "WinA.OnClose"), 1);
    // The next opening starts from a clean state: visible, full size, opaque at the end.
    Mgr().OpenWindow<WinA>();
    // The close left scale and alpha at 0, so the opening has to bring both back to 1.
    StepFor(0.4f);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(win->GetCanvasGroup()->Alpha(), 1.0f);
}

TEST_F(WindowMgrTest, PositionSlidesFromTheDefaultToTheOpenPlace) {
    // The open place is 50 rather than 0, so a window that merely returned to the origin would not
    // pass.
    WriteWindow("WinA", R"("openAnimType": "Position", "defaultPos": [0, -400, 0], "openPos": [0, 50, 0])");
    Mgr().OpenWindow<WinA>();
    host::Transform &tr = WinA::Instance()->GetGameObject()->GetTransform();
    // Checked before time is stepped: OpenWindow itself puts the window at its starting place, so
    // it cannot appear first where it will end.
    EXPECT_FLOAT_EQ(tr.LocalPosition().y, -400.0f);
    StepFor(0.15f);
    EXPECT_GT(tr.LocalPosition().y, -400.0f);
    EXPECT_LT(tr.LocalPosition().y, 50.0f);
    // 0.35 s in all, enough for the slide to end exactly on the open place and run OnOpen.
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(tr.LocalPosition().y, 50.0f);
    EXPECT_EQ(TakeHooks().back(), "WinA.OnOpen");
}

} // namespace
