// The next-floor overlay on the shipped factory model: what it offers for each
// floor state, where it stands, and what its buttons do when tapped.
#include "scene/FactoryUI.h"
#include "scene/ControlCheck.h"
#include "scene/FactoryViewMgr.h"
#include "scene/SceneFixture.h"

#include "economy/CurrencyMgr.h"
#include "framework/ToolMgr.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/windows/MsgTipWindow.h"

#include <cmath>
#include <memory>

using namespace scenetest;

namespace {

// Where a floor view puts the root of floor slot k inside "Floors": slot x FLOOR_HEIGHT above this.
constexpr glm::vec3 FLOOR_ROOT{-1.177605f, -1.3f, -1.028187f};
constexpr float FLOOR_HEIGHT = FactoryViewMgr::FLOOR_HEIGHT;

class FactoryUITest : public SceneTest {
protected:
    void LoadTables() override {
        SceneTest::LoadTables();
        // Floor 2 takes 90 minutes to build.
        std::string floors = economytest::FloorTable();
        const std::string row = "2\t1\t1\t10\t";
        floors.replace(floors.find(row), row.size(), "2\t1\t1\t90\t");
        economytest::LoadText<RefFloor>(floors);
    }
    void SetUp() override {
        SceneTest::SetUp();
        InitManagers();
        factory = Model("Factory", "Factory_Chicken");
        ASSERT_NE(factory, nullptr);
        ui = std::make_unique<FactoryUI>(factory->Find("FactoryUI"));
    }
    // Builds floors first..last of factory 1 at once.
    static void Build(int first, int last) {
        for (int id = first; id <= last; ++id) {
            SetGold(1e30);
            ASSERT_TRUE(Floor(id)->TryUnlock(true, false)) << id;
        }
        SetGold(0);
    }
    static bool Shown(const host::Transform *t) { return t != nullptr && t->GetGameObject()->ActiveSelf(); }
    static std::string TextOf(const host::Text *t) { return t != nullptr ? t->GetText() : "<missing>"; }

    host::GameObject *factory = nullptr;
    std::unique_ptr<FactoryUI> ui;
};

TEST_F(FactoryUITest, BindsEveryChildOfTheShippedOverlay) {
    ExpectControls(*factory->Find("FactoryUI"), FactoryUI::ChildControls());
    EXPECT_NE(ui->btnUnlock, nullptr);
    EXPECT_NE(ui->txtTime, nullptr);
    EXPECT_NE(ui->BuildingPermit, nullptr);
    EXPECT_NE(ui->btnBuilding, nullptr);
}

TEST_F(FactoryUITest, TheWorldsFirstFloorIsFreeAndAPricedFloorShowsItsPrice) {
    ui->SetData(nullptr, Factory(1));
    EXPECT_EQ(ui->FloorInfo, Floor(1));
    EXPECT_EQ(TextOf(ui->txtCost), "Free");
    EXPECT_TRUE(Shown(ui->Lock));
    EXPECT_FALSE(Shown(ui->TimeLock));

    Build(1, 2);
    ui->RefreshUI();
    EXPECT_EQ(ui->FloorInfo, Floor(3));
    ASSERT_GT(Floor(3)->GetUnlockCost(), 0);
    EXPECT_EQ(TextOf(ui->txtCost), ToolMgr::Instance().ACNum(Floor(3)->GetUnlockCost(), false, 3));
}

TEST_F(FactoryUITest, ACountdownShowsTheTimeLeftAndTheDiamondPrice) {
    Build(1, 1);
    SetGold(1e30);
    ui->SetData(nullptr, Factory(1));
    ui->btnUnlock->Click(); // pays and starts the 90-minute countdown
    ASSERT_EQ(Floor(2)->State, FloorState::WaitCutDown);
    ui->RefreshUI();
    EXPECT_FALSE(Shown(ui->Lock));
    EXPECT_TRUE(Shown(ui->TimeLock));
    EXPECT_TRUE(Shown(ui->BuildingPermitPending));
    EXPECT_FALSE(Shown(ui->BuildingPermit)); // never seen: its parent shows only while counting
    EXPECT_EQ(TextOf(ui->txtTime), "1:30:00");
    EXPECT_EQ(TextOf(ui->txtSkipCost), "455");

    clock->Advance(25 * 60 + 51); // 1:04:09 left
    ui->RefreshUnlock();
    EXPECT_EQ(TextOf(ui->txtTime), "1:04:09");
}

TEST_F(FactoryUITest, ButtonsPayOrSayWhatIsMissing) {
    Build(1, 1);
    ui->SetData(nullptr, Factory(1));
    ui->btnUnlock->Click();
    EXPECT_EQ(Floor(2)->State, FloorState::Lock);
    EXPECT_EQ(TextOf(MsgTipWindow::Instance()->txtTitle), "Not much cash");

    SetGold(1e30);
    ui->btnUnlock->Click();
    ASSERT_EQ(Floor(2)->State, FloorState::WaitCutDown);
    ui->RefreshUI();
    CurrencyMgr::Instance().SetDiamond(454);
    ui->btnSkip->Click();
    EXPECT_EQ(Floor(2)->State, FloorState::WaitCutDown);
    EXPECT_EQ(TextOf(MsgTipWindow::Instance()->txtTitle), "Not much diamonds");
    CurrencyMgr::Instance().SetDiamond(455);
    ui->btnSkip->Click();
    EXPECT_NE(Floor(2)->State, FloorState::WaitCutDown);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
}

// The building-permit group never shows, but its button stays wired to the unlock.
TEST_F(FactoryUITest, TheHiddenBuildingPermitButtonUnlocksLikeTheSign) {
    Build(1, 1);
    SetGold(1e30);
    ui->SetData(nullptr, Factory(1));
    EXPECT_FALSE(ui->BuildingPermit->GetGameObject()->ActiveInHierarchy());
    ASSERT_EQ(ui->btnBuilding->onClick.ListenerCount(), 1);
    ui->btnBuilding->onClick.Invoke(); // a hidden button takes no tap
    EXPECT_EQ(Floor(2)->State, FloorState::WaitCutDown);
}

TEST_F(FactoryUITest, AFullyBuiltFactoryShowsNoOverlay) {
    Build(1, 10);
    ui->SetData(nullptr, Factory(1));
    EXPECT_EQ(ui->FloorInfo, nullptr);
    EXPECT_FALSE(factory->Find("FactoryUI")->ActiveSelf());
}

// The overlay's canvas is tilted and scaled so that each slot's offset climbs exactly one floor:
// the build sign of slot k stands at the middle of floor k's height, the same distance in front.
TEST_F(FactoryUITest, EachSlotsSignStandsOnItsFloor) {
    ui->SetData(nullptr, Factory(1));
    const host::Transform &floors = factory->Find("Floors")->GetTransform();
    const float front = ui->Lock->Position().z;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        if (k > 0) {
            Build(k, k);
        }
        ui->RefreshUI();
        ASSERT_EQ(ui->FloorInfo, Floor(k + 1));
        EXPECT_EQ(ui->Lock->LocalPosition(), FactoryUI::SlotPosition(k));
        EXPECT_EQ(ui->TimeLock->LocalPosition(), FactoryUI::SlotPosition(k));
        const glm::vec3 floorRoot = floors.TransformPoint(FLOOR_ROOT + glm::vec3(0, FLOOR_HEIGHT * k, 0));
        const float floorY = floorRoot.y;
        EXPECT_NEAR(ui->Lock->Position().y, floorY, 0.05f);
        EXPECT_NEAR(ui->btnUnlock->GetTransform()->Position().y, floorY, 0.05f);
        EXPECT_NEAR(ui->Lock->Position().z, front, 0.05f);
        // The scaffold behind the sign stands upright, at world size, in the middle of the slot.
        const host::Transform &site = *ui->Lock->Find("Site");
        EXPECT_NEAR(site.Position().y, floorY, 0.05f);
        EXPECT_NEAR(site.Position().z, floorRoot.z, 0.1f);
        EXPECT_NEAR(site.LossyScale().x, 1.0f, 0.01f);
        EXPECT_NEAR(site.Up().y, 1.0f, 0.001f);
    }
}

TEST(FactoryUICountdown, FormatsHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char *text;
    } cases[] = {{5400, "1:30:00"}, {5399.9996, "1:30:00"}, {3909, "1:05:09"}, {2520, "0:42:00"},
                 {59.4, "0:00:59"}, {90000, "25:00:00"},    {0, "0:00:00"},    {-3, "0:00:00"}};
    for (const auto &c : cases) {
        EXPECT_EQ(FactoryUI::FormatCountdown(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
