// Every registered window class against its shipped template: the template
// exists, loads without an error line, names that class, and every child the
// class binds at creation is there with the widget the code expects.
#include "app/GameTypes.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/ChildPath.h"
#include "ui/FxCoinProxy.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/panels/BottomPanelProxy.h"
#include "ui/panels/CEOPanelBtnView.h"
#include "ui/panels/CEOPanelProxy.h"
#include "ui/panels/FlyRewardProxy.h"
#include "ui/panels/TimePanelProxy.h"
#include "ui/panels/TimeProgressView.h"
#include "ui/panels/TipBtnView.h"
#include "ui/panels/TipPanelProxy.h"
#include "ui/panels/TopPanelProxy.h"
#include "ui/windows/NewWorldPoint.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the shipped templates against the window code by building the real objects and looking up
// the children the classes declare. The component registry supplies the window names, WindowMgr
// makes each window from its template, and the ChildControl tables of the classes give a path and
// an optional widget check for each child. Panels, rows and shared prefabs are not registered as
// windows, so they are listed by hand in tables of their own. The last test needs no assets: it
// proves on a small probe object that the widget check used by the others can fail.
std::vector<std::string> WindowClasses() {
    std::vector<std::string> names;
    for (const host::ComponentRegistry::Entry &e : host::ComponentRegistry::Get().Entries()) {
        // Other component types share the registry, and an entry without a class name could not be
        // matched to a template.
        if (e.type == "Window" && !e.className.empty()) {
            names.push_back(e.className);
        }
    }
    return names;
}

class WindowTemplateContract : public ::testing::Test {
protected:
    // The game's types are registered before the root is made, so that templates can be built with
    // them. Missing assets stop the test here with a clear message instead of showing up as a
    // failure for one window after another.
    void SetUp() override {
        RegisterGameTypes();
        ASSERT_FALSE(host::AssetRoot().empty()) << "no shipped assets found";
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
    }
};

TEST_F(WindowTemplateContract, TheGameRegistersItsWindows) {
    const std::vector<std::string> names = WindowClasses();
    const std::set<std::string> unique(names.begin(), names.end());
    // The set drops repeats: a name registered twice makes it one shorter than the list.
    EXPECT_EQ(unique.size(), names.size()) << "a window class registered twice";
    // The listed windows are a minimum, and further ones may be registered. The list also guards
    // the next test, whose loop would pass without checking anything if the registry held no
    // windows.
    for (const char *expected :
         {"MainWindow", "TopDataWindow", "MsgTipWindow", "SettingWindow", "LoadingWindow", "BattleWindow",
          "GameOverWindow", "SponsorWindow", "OfflineWindow", "ResetFloorWindow", "NewFloorWindow",
          "NewWorldWindow", "FlyRewardWindow"}) {
        EXPECT_TRUE(unique.count(expected)) << expected;
    }
}

TEST_F(WindowTemplateContract, EveryWindowTemplateLoadsNamesItsClassAndHoldsTheChildrenItBinds) {
    for (const std::string &name : WindowClasses()) {
        SCOPED_TRACE(name);
        // A new capture for each window, so an error line is blamed on the template that caused
        // it.
        host::LogCapture log;
        // Making the window is enough to load the template and bind its children; it is not
        // opened.
        BaseWindow *win = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(win, nullptr) << "ui/Win_" << name << " is missing or carries no window";
        for (const host::LogLine &line : log.Lines()) {
            EXPECT_NE(line.level, host::LogLevel::Error) << line.text;
        }
        // The template is found by name but states its class itself, so the two can drift apart,
        // for example when a template is copied and its class entry stays as it was.
        EXPECT_EQ(win->ClassName(), name) << "the template names another window class";
        host::GameObject *root = win->GetGameObject();
        EXPECT_EQ(root->Name(), "Win_" + name);
        EXPECT_FALSE(root->ActiveSelf()) << "a window is made hidden";
        // Copied into a list of its own so that the buttons from the message and button table can
        // be added and checked in the same loop.
        std::vector<ChildControl> controls(win->ChildControls().begin(), win->ChildControls().end());
        for (const ChildControl &wired : win->WiredControls()) {
            controls.push_back(wired); // and every button its table wires
        }
        for (const ChildControl &c : controls) {
            host::GameObject *child = root->Find(c.path);
            // The child is dereferenced below, so a missing one ends the test here. A wrong widget
            // is only noted, and the remaining children are still checked.
            ASSERT_NE(child, nullptr) << "no child " << c.path;
            // A control without a check asks only for the child to exist.
            if (c.carries != nullptr) {
                EXPECT_TRUE(c.carries(*child)) << c.path << " has no " << c.widget;
            }
        }
    }
}

// The panels and list rows bind children of their own objects inside a window's template:
// the main screen's bars, columns and bonus box, the column rows and the new-world point.
TEST_F(WindowTemplateContract, PanelsAndRowsFindTheChildrenTheyBind) {
    // The root names the object inside the window that the panel or row sits on, and the paths
    // from its controls start there, not at the window. The function pointer lets one table hold
    // classes that have nothing in common but a static ChildControls.
    struct Part {
        const char *window;
        const char *root;
        std::span<const ChildControl> (*controls)();
    };
    // A class may stand here more than once: AutoCollect and Boost are separate objects served by
    // the same view class, so each has to hold its children.
    const Part parts[] = {
        {"MainWindow", "Root/Bottom", &BottomPanelProxy::ChildControls},
        {"MainWindow", "Root/Top", &TopPanelProxy::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/CEO", &CEOPanelProxy::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/CEO/Ceo00 (1)", &CEOPanelBtnView::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/Tip", &TipPanelProxy::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/Tip/tip", &TipBtnView::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/TimeProgress", &TimePanelProxy::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/TimeProgress/AutoCollect", &TimeProgressView::ChildControls},
        {"MainWindow", "Root/Top/LeftPanel/TimeProgress/Boost", &TimeProgressView::ChildControls},
        {"MainWindow", "Root/FlyReward", &FlyRewardProxy::ChildControls},
        {"NewWorldWindow", "Root/TopBG/point/pointBg", &NewWorldPoint::ChildControls},
    };
    for (const Part &part : parts) {
        SCOPED_TRACE(part.root);
        BaseWindow *win = WindowMgr::Instance().GetWindow(part.window);
        ASSERT_NE(win, nullptr);
        host::GameObject *root = win->GetGameObject()->Find(part.root);
        // Stops here if the panel itself has moved or been renamed, which would otherwise look
        // like missing children.
        ASSERT_NE(root, nullptr);
        for (const ChildControl &c : part.controls()) {
            host::GameObject *child = root->Find(c.path);
            ASSERT_NE(child, nullptr) << "no child " << c.path;
            if (c.carries != nullptr) {
                EXPECT_TRUE(c.carries(*child)) << c.path << " has no " << c.widget;
            }
        }
    }
    // The box carries one model per bonus, by name.
    host::GameObject *fly =
        WindowMgr::Instance().GetWindow("MainWindow")->GetGameObject()->Find("Root/FlyReward/Button/fly");
    ASSERT_NE(fly, nullptr);
    // The code looks these models up by name, so renaming one in the template would break the
    // lookup without an error at build time.
    for (const char *model : {"Bonus_1", "Bonus_2", "Bonus_3"}) {
        EXPECT_NE(fly->Find(model), nullptr) << model;
    }
}

// The shared parts the window code makes by name: the 2D root with its four layers, the
// mask, the tap-outside catcher and the flying reward icon.
TEST_F(WindowTemplateContract, SharedUiPartsHoldWhatTheCodeUses) {
    UIRootTwoD *root = UIRootTwoD::Instance();
    const std::set<host::GameObject *> layers{root->normalCanvas, root->modalCanvas, root->tipCanvas,
                                              root->systemCanvas};
    // Two fields pointing at the same layer would leave three entries. A single null would still
    // count as an entry, so the loop checks for it separately.
    EXPECT_EQ(layers.size(), 4u) << "four distinct layers";
    for (host::GameObject *layer : layers) {
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(layer->GetComponent<host::Canvas>(), nullptr) << layer->Name();
    }
    // Each part brings its own test of fitness, since one needs an image, one a button and one a
    // bound icon. The lambdas capture nothing and so convert to plain function pointers.
    struct Part {
        const char *path;
        bool (*fits)(const host::GameObject &);
    };
    const Part parts[] = {
        {"ui/Prefab/WindowMask",
         [](const host::GameObject &o) { return o.GetComponent<host::Image>() != nullptr; }},
        {"ui/Prefab/WindowClose",
         [](const host::GameObject &o) { return o.GetComponent<host::Button>() != nullptr; }},
        {"Prefab/Particle/FxFly",
         [](const host::GameObject &o) {
             // The component alone is not enough; its icon must also be found at the path the
             // class binds.
             return o.GetComponent<FxCoinProxy>() != nullptr && FxCoinProxy::IMG_ICON.Bind(&o) != nullptr;
         }},
    };
    for (const Part &part : parts) {
        // Started before the load, so that errors logged while the template is read are caught as
        // well.
        host::LogCapture log;
        // The shared pointer keeps the template alive while it is checked. The checks work on the
        // template itself and make no instance.
        std::shared_ptr<const host::GameObject> tmpl = host::Resources::Get().LoadTemplate(part.path);
        ASSERT_NE(tmpl, nullptr) << part.path;
        EXPECT_TRUE(part.fits(*tmpl)) << part.path;
        for (const host::LogLine &line : log.Lines()) {
            EXPECT_NE(line.level, host::LogLevel::Error) << part.path << ": " << line.text;
        }
    }
}

// The check itself tells a wrong widget from the right one, and binding gives what it checks.
TEST(ChildControlCheck, SeesAWrongWidgetAndBindsWhatItChecks) {
    host::GameObject *root = host::Scene::Main().Create("Win_Probe", true);
    // The label carries a Text and no Button, so it fits one of the two paths below and not the
    // other.
    host::GameObject *label = root->CreateChild("Root", true)->CreateChild("label", true);
    label->AddComponent<host::Text>();
    // Both paths name the same child and differ only in the widget they ask for. They start below
    // the root, so the root's own name is not part of them.
    constexpr ChildPath<host::Text> asText{"Root/label"};
    constexpr ChildPath<host::Button> asButton{"Root/label"};
    const ChildControl text = asText;
    const ChildControl button = asButton;
    EXPECT_TRUE(text.carries(*label));
    EXPECT_FALSE(button.carries(*label));
    EXPECT_EQ(asText.Bind(root), label->GetComponent<host::Text>());
    // The child exists but has no Button, and binding gives null just as it does for a child that
    // is missing.
    EXPECT_EQ(asButton.Bind(root), nullptr);
    EXPECT_EQ(ChildPath<>{"Root/none"}.Bind(root), nullptr);
    // Without a widget type, binding returns the child object itself.
    EXPECT_EQ(ChildPath<>{"Root/label"}.Bind(root), label);
}

} // namespace
