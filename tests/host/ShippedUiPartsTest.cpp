// The styled UI parts load without a single template error and carry the children and widgets
// the windows and overlays address by path.
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/render/RenderComponents.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::GameObject;

namespace {

class ShippedUiParts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(host::AssetRoot().empty());
        host::RegisterUiComponents();
        host::RegisterRenderComponents(); // the factory overlay holds a scaffold model
    }

    // Loads a part and fails the test on any error the loader logged.
    std::shared_ptr<const GameObject> Load(const std::string &path) {
        host::LogCapture log;
        auto tmpl = host::Resources::Get().LoadTemplate(path);
        EXPECT_NE(tmpl, nullptr) << path;
        for (const auto &line : log.Lines()) {
            EXPECT_NE(line.level, host::LogLevel::Error) << path << ": " << line.text;
        }
        return tmpl;
    }
};

} // namespace

// The styled parts (game scripts' own parts, such as the 2D root, are checked with the game's
// registrations by the app's template test).
TEST_F(ShippedUiParts, EveryStyledPartLoadsWithoutErrors) {
    const std::vector<std::string> parts = {
        "ButtonBlue", "ButtonDeepBlue", "ButtonGreen", "ButtonOrange", "ButtonGrey",    "ButtonClose",
        "IconButton", "Badge",          "Panel",       "Row",          "ProgressBar",   "Counter",
        "Dim",        "Label",          "LabelDark",   "FloorOverlay", "FactoryOverlay"};
    for (const auto &part : parts) {
        SCOPED_TRACE(part);
        Load("ui/Prefab/" + part);
    }
}

// Every button colour is a real button with its label, and the colours differ.
TEST_F(ShippedUiParts, ButtonsCarryLabelAndTheirOwnColour) {
    const std::vector<std::string> buttons = {"ButtonBlue", "ButtonDeepBlue", "ButtonGreen", "ButtonOrange",
                                              "ButtonGrey"};
    std::vector<glm::vec4> colours;
    for (const auto &name : buttons) {
        SCOPED_TRACE(name);
        auto tmpl = Load("ui/Prefab/" + name);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_NE(tmpl->GetComponent<host::Button>(), nullptr);
        auto *image = tmpl->GetComponent<host::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetStyle().shape, host::ImageShape::RoundedRect);
        GameObject *label = tmpl->Find("Text");
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->GetComponent<host::Text>(), nullptr);
        for (const auto &other : colours) {
            EXPECT_NE(other, image->Color());
        }
        colours.push_back(image->Color());
    }
}

// The paths the windows, bars and overlays look up inside the parts they embed.
TEST_F(ShippedUiParts, PartsHoldTheChildrenTheGameAddresses) {
    struct Case {
        const char *part;
        std::vector<const char *> paths;
    };
    const std::vector<Case> cases = {
        {"Panel", {"title", "btnClose", "face", "ribbon"}},
        {"IconButton", {"Image", "tip", "tip/Text"}},
        {"Badge", {"Text"}},
        {"ProgressBar", {"fill", "Text"}},
        {"Counter", {"imgIcon", "Text"}},
        {"FloorOverlay",
         {"btnUpgrade", "btnUpgrade/Text", "btnUpgrade/upgradeFX", "fillBg", "fillBg/fill", "level",
          "level/IconMedal", "TextEfficiency", "stars", "btnReset"}},
        {"FactoryOverlay",
         {"Lock", "Lock/btnUpgrade", "Lock/btnUpgrade/Text", "TimeLock", "TimeLock/BuildingPermit",
          "TimeLock/BuildingPermit/btnUpgrade", "TimeLock/BuildingPermit/btnUpgrade/Text",
          "TimeLock/BuildingPermitPending", "TimeLock/BuildingPermitPending/TextTime",
          "TimeLock/BuildingPermitPending/btnDiamond", "TimeLock/BuildingPermitPending/btnDiamond/Text",
          "TimeLock/BuildingPermitPending/btnSkip"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        auto tmpl = Load(std::string("ui/Prefab/") + c.part);
        ASSERT_NE(tmpl, nullptr);
        for (const char *path : c.paths) {
            EXPECT_NE(tmpl->Find(path), nullptr) << path;
        }
    }
}

// Widgets the game drives directly: the panel title and overlay texts are labels, the level-band
// bar fills horizontally, each star slot's first child is the lit star, and overlays are world-space.
TEST_F(ShippedUiParts, OverlayWidgetsAreTheKindsTheGameDrives) {
    auto panel = Load("ui/Prefab/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->Find("title")->GetComponent<host::Text>(), nullptr);
    EXPECT_NE(panel->Find("btnClose")->GetComponent<host::Button>(), nullptr);

    auto floor = Load("ui/Prefab/FloorOverlay");
    ASSERT_NE(floor, nullptr);
    auto *canvas = floor->GetComponent<host::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, host::RenderMode::WorldSpace);
    auto *fill = floor->Find("fillBg/fill")->GetComponent<host::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Type(), host::ImageType::Filled);
    EXPECT_EQ(fill->Method(), host::FillMethod::Horizontal);
    EXPECT_NE(floor->Find("level")->GetComponent<host::Text>(), nullptr);
    EXPECT_NE(floor->Find("TextEfficiency")->GetComponent<host::Text>(), nullptr);
    EXPECT_FALSE(floor->Find("btnReset")->ActiveSelf());
    GameObject *stars = floor->Find("stars");
    ASSERT_EQ(stars->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        GameObject *lit = stars->GetChild(i)->GetChild(0);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->GetComponent<host::Image>()->Sprite(), "star");
    }

    auto factory = Load("ui/Prefab/FactoryOverlay");
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(factory->GetComponent<host::Canvas>(), nullptr);
    EXPECT_FALSE(factory->Find("TimeLock")->ActiveSelf());
    EXPECT_NE(factory->Find("TimeLock/BuildingPermitPending/TextTime")->GetComponent<host::Text>(), nullptr);
}
