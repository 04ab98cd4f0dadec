// A built floor's overlay on the shipped floor model: level, income, stars,
// progress, the upgrade or prestige button and the medal, and the upgrade tap.
#include "scene/FloorUI.h"
#include "scene/ControlCheck.h"
#include "scene/SceneFixture.h"

#include "framework/ToolMgr.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/Text.h"
#include "ui/WindowMgr.h"
#include "ui/windows/ResetFloorWindow.h"

#include <memory>

using namespace scenetest;

namespace {

// Binds a FloorUI to the overlay inside a real floor model and reads back its labels, images and
// buttons. SetUp starts the managers, makes the model and the overlay, unlocks floor 3 and empties
// the wallet. The tests then bring the floor into a state through Show or tap a button, and
// compare what the overlay displays with what the floor itself reports. Gold and the floor belong
// to the shared economy, so the order of setting gold, refreshing and tapping matters.
class FloorUITest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        InitManagers();
        floor = Model("Floor", "Floor_1");
        ASSERT_NE(floor, nullptr);
        ui = std::make_unique<FloorUI>(floor->Find("road/productLineUI"));
        // Gold is lent for the unlock alone; setting it back to zero afterwards lets a test start
        // with an upgrade it can't pay for.
        SetGold(1e30);
        ASSERT_TRUE(Floor(3)->TryUnlock(true, false));
        SetGold(0);
    }
    // Floor 3 at a level and prestige stage, shown on the overlay.
    void Show(int level, int prestige = 0) {
        Floor(3)->SetLevel(level);
        Floor(3)->SetPrestigeLv(prestige);
        // Runs after both setters and before SetData, so the overlay reads a floor already
        // refreshed for the new level and prestige.
        Floor(3)->RefreshData();
        ui->SetData(nullptr, Floor(3));
    }
    int StarsShown() const {
        int n = 0;
        for (const host::Transform *star : ui->starList) {
            n += star->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // A control that was never bound counts as hidden, and a hidden parent is not noticed because
    // only the object's own flag is read.
    static bool Shown(const host::Component *c) { return c != nullptr && c->GetGameObject()->ActiveSelf(); }

    host::GameObject *floor = nullptr;
    std::unique_ptr<FloorUI> ui;
};

TEST_F(FloorUITest, BindsEveryChildOfTheShippedOverlayAndFiveStars) {
    ExpectControls(*floor->Find("road/productLineUI"), FloorUI::ChildControls());
    EXPECT_EQ(ui->starList.size(), 5u);
}

TEST_F(FloorUITest, StarsCountTheLevelBands) {
    // The pairs sit on both sides of the band edges: 4 keeps one star and 5 gives two, 24 keeps
    // four and 25 gives the fifth.
    const struct {
        int level, stars;
    } cases[] = {{1, 1}, {4, 1}, {5, 2}, {6, 2}, {10, 3}, {15, 4}, {24, 4}, {25, 5}};
    for (const auto &c : cases) {
        Show(c.level);
        EXPECT_EQ(StarsShown(), c.stars) << "level " << c.level;
        EXPECT_FLOAT_EQ(ui->imgFill->FillAmount(), Floor(3)->GetStepProgress()) << "level " << c.level;
    }
}

TEST_F(FloorUITest, TextsAndButtonColourFollowTheFloor) {
    Show(7);
    const ToolMgr &tool = ToolMgr::Instance();
    EXPECT_EQ(ui->txtLevel->GetText(), "Level 7");
    EXPECT_EQ(ui->txtIncome->GetText(), tool.ACNum(Floor(3)->GetPerSecondIncome(), false, 3) + "/s");
    EXPECT_EQ(ui->txtCost->GetText(), tool.ACNum(Floor(3)->GetUpgradeCost(), false, 3));
    EXPECT_EQ(ui->imgBtn->Color(), tool.HexToColor(FloorUI::COLOR_LOCK));
    // Gold equal to the price, with nothing to spare, must already turn the button to the unlocked
    // colour.
    SetGold(Floor(3)->GetUpgradeCost());
    ui->Refresh();
    EXPECT_EQ(ui->imgBtn->Color(), tool.HexToColor(FloorUI::COLOR_UNLOCK));
    EXPECT_TRUE(ui->ItemGO->ActiveSelf());
}

// The third floor may be prestiged three times: at the top level it offers prestige
// until then, and afterwards shows the upgrade button reading "Max".
TEST_F(FloorUITest, TheTopLevelOffersPrestigeUntilTheFloorsStagesAreUsed) {
    const struct {
        int level, prestige;
        bool offer;
        // A null medal means the image must be hidden. The last row shows that the medal follows
        // prestige and not level: level 10 still wears "ranking3".
        const char *medal;
    } cases[] = {{24, 0, false, nullptr},
                 {25, 0, true, nullptr},
                 {25, 2, true, "ranking2"},
                 {25, 3, false, "ranking3"},
                 {10, 3, false, "ranking3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " prestige " << c.prestige);
        Show(c.level, c.prestige);
        EXPECT_EQ(Shown(ui->btnReset), c.offer);
        EXPECT_EQ(Shown(ui->btnUpgrade), !c.offer);
        EXPECT_EQ(Shown(ui->imgMedal), c.medal != nullptr);
        if (c.medal != nullptr) {
            EXPECT_EQ(ui->imgMedal->Sprite(), c.medal);
        }
    }
    // The loop ended on level 10, so the top level has to be set again.
    Show(25, 3);
    EXPECT_EQ(ui->txtCost->GetText(), "Max");
}

TEST_F(FloorUITest, AnUpgradeTapPaysOnlyWhenTheFloorCanUpgrade) {
    Show(7);
    ui->btnUpgrade->Click();
    EXPECT_EQ(Floor(3)->Level(), 7);

    // Read before the tap, because at level 8 the floor would quote its next price. Starting from
    // price + 5, exactly 5 must remain.
    const double price = Floor(3)->GetUpgradeCost();
    SetGold(price + 5);
    ui->btnUpgrade->Click();
    EXPECT_EQ(Floor(3)->Level(), 8);
    EXPECT_DOUBLE_EQ(Gold(), 5);
    EXPECT_TRUE(ui->psCoin->IsPlaying());
}

TEST_F(FloorUITest, ThePrestigeTapOpensThePrestigeWindowForThisFloor) {
    Show(25);
    ASSERT_TRUE(Shown(ui->btnReset));
    ui->btnReset->Click();
    EXPECT_TRUE(WindowMgr::Instance().IsOpen(ResetFloorWindow::CLASS_NAME));
    ASSERT_NE(ResetFloorWindow::Instance(), nullptr);
    EXPECT_EQ(ResetFloorWindow::Instance()->floorInfo, Floor(3));
}

TEST_F(FloorUITest, WithoutAFloorItLogsAndShowsNothing) {
    // No floor has been set yet, so clearing must also work on an overlay that is still empty.
    ui->ClearData();
    ui->SetData(nullptr, nullptr);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "FloorInfo is null!"));
    EXPECT_FALSE(ui->ItemGO->ActiveSelf());
    ui->btnUpgrade->Click(); // nothing to upgrade, nothing breaks
}

} // namespace
