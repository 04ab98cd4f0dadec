// A player on a tall phone with a notch and a gesture bar (1080 x 2400, insets
// 132 / 48), as on the screenshots (three floors built), plays by taps: the
// build sign and the floors' upgrade buttons are tapped where they show at
// rest, the next sign after a glide up to it, each tap landing on the button
// (not on a bar above it) and doing its work. The same after the game started
// on the reference phone and the window turned into the tall phone.
#include "GameScreenFixture.h"

#include "economy/CurrencyMgr.h"
#include "host/Platform.h"
#include "host/scene/RectTransform.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"

#include <fmt/format.h>

namespace {

constexpr host::ScreenSize TALL{1080, 2400};
constexpr host::SafeInsets NOTCH{132, 48};

class ScreenReachPlayTest : public GameScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool Resized() { return GetParam(); }
    void BeforeStart() override {
        SetShape(Resized() ? host::ScreenSize{540, 960} : TALL, Resized() ? host::SafeInsets{} : NOTCH);
        SaveThreeFloors();
    }
    void SetUp() override {
        GameScreenTest::SetUp();
        if (Resized()) {
            SetShape(TALL, NOTCH); // a rotation to the tall phone
        }
        CurrencyMgr::Instance().SetGold(1e15);
        CurrencyMgr::Instance().SetDiamond(10000);
        Run(1.0f);
    }
    // The lowest edge of the top bar, in screen pixels from the bottom.
    static float TopBarEdge() {
        glm::vec3 corners[4];
        Find("TopDataWindow", "Root/up")->GetRectTransform()->GetWorldCorners(corners);
        return host::UiSystem::Main().UiWorldToScreen(corners[0]).y;
    }
    // The whole widget below the top bar, as the player sees it.
    static ::testing::AssertionResult BelowTheTopBar(const host::GameObject *widget) {
        glm::vec3 corners[4];
        widget->GetRectTransform()->GetWorldCorners(corners);
        for (const glm::vec3 &c : corners) {
            float y = host::UiSystem::Main().WorldToScreen(c).y;
            if (y > TopBarEdge() + 0.5f) {
                return ::testing::AssertionFailure()
                       << widget->Name() << " reaches " << y << " above the top bar's edge " << TopBarEdge();
            }
        }
        return ::testing::AssertionSuccess();
    }
    // Taps the sign where it shows now until the floor stands: its build button, and where a
    // construction countdown follows, the countdown's diamond skip and the build button again.
    void BuildAtTheSign(FloorInfo *floor) {
        FactoryUI *sign = View()->FactoryUI.get();
        for (int taps = 0; taps < 4 && floor->Level() < 1; ++taps) {
            const bool counting = sign->btnSkip->GetGameObject()->ActiveInHierarchy();
            const host::Transform *group = counting ? sign->TimeLock : sign->Lock;
            ASSERT_TRUE(BelowTheTopBar(group->GetGameObject()));
            TapOn(counting ? sign->btnSkip->GetGameObject() : sign->btnUnlock->GetGameObject());
            Run(0.5f);
        }
        ASSERT_GE(floor->Level(), 1);
        ConfirmNewFloor();
    }
};

TEST_P(ScreenReachPlayTest, TheSignAndTheFloorsButtonsAreTappedOnTheTallPhone) {
    // The fourth floor from its sign, at rest on the ground view.
    FloorInfo *fourth = Current()->GetLastFloor(false);
    ASSERT_EQ(fourth->GetFloorID(), 4);
    BuildAtTheSign(fourth);
    if (HasFailure()) {
        return;
    }
    Run(1.0f);
    // Each floor's upgrade, the top one next to the top bar included.
    for (const auto &[id, view] : View()->floorViewDic) {
        SCOPED_TRACE(fmt::format("floor {}", id));
        const host::GameObject *upgrade = view->floorUI->btnUpgrade->GetGameObject();
        glm::vec2 at;
        ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(upgrade, at));
        if (at.y > TopBarEdge()) {
            continue; // above the screen until a scroll
        }
        EXPECT_TRUE(BelowTheTopBar(upgrade));
        const int level = view->FloorInfo->Level();
        TapOn(upgrade);
        EXPECT_EQ(view->FloorInfo->Level(), level + 1);
    }
    // The fifth floor's sign is above the screen: the hint glides the camera up to it.
    FloorInfo *fifth = Current()->GetLastFloor(false);
    ASSERT_EQ(fifth->GetFloorID(), 5);
    StepUntil([this] { return Find("MainWindow", "Root/Top/btnNewFloor")->ActiveInHierarchy(); }, 2.0f);
    TapOn("MainWindow", "Root/Top/btnNewFloor");
    Run(1.5f);
    BuildAtTheSign(fifth);
}

INSTANTIATE_TEST_SUITE_P(TallNotch, ScreenReachPlayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("RotatedFromThePhone")
                                               : std::string("StartedTall");
                         });

} // namespace
