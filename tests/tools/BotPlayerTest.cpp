// The bot on a save played part-way through a factory, just after a restart (the camera
// on the ground view): the one affordable upgrade sits where no finger reaches it, under
// the top bar, above the screen or (with the view scrolled to the top) below it. The bot
// must scroll the scene by a drag through the pointer and then tap it.
#include "autoplay/BotPlayer.h"
#include "ui/GameScreenFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace {

struct ReachCase {
    const char *where;
    int builtFloors;
    int target;    // the floor whose upgrade is the only affordable purchase
    bool scrolled; // the player dragged the view to the top before the bot takes over
};
void PrintTo(const ReachCase &c, std::ostream *os) { *os << c.where; }

class BotReach : public GameScreenTest, public ::testing::WithParamInterface<ReachCase> {
protected:
    void BeforeStart() override {
        const ReachCase &c = GetParam();
        for (int floor = 1; floor <= c.builtFloors; ++floor) {
            // Every other floor at the top of its levels and prestiges: nothing more to buy there.
            const bool done = floor != c.target;
            LocalSave::SetInt(SaveKeys::FloorLevel(floor, 1), done ? FactoryInfo::MAX_FLOOR_LEVEL : 1);
            LocalSave::SetInt(SaveKeys::FloorPrestigeLevel(floor, 1), done ? floor : 0);
        }
    }

    host::GameObject *UpgradeButtonOf(int floor) {
        FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
        FloorView *v =
            view != nullptr ? view->GetFloorViewWithInfo(Current()->FloorDic()[floor - 1].get()) : nullptr;
        return v != nullptr && v->floorUI != nullptr ? v->floorUI->btnUpgrade->GetGameObject() : nullptr;
    }

    static bool Reachable(const host::GameObject *button) {
        std::vector<autoplay::Tappable> now;
        autoplay::BotPlayer::ListTappable(now);
        return std::any_of(now.begin(), now.end(),
                           [button](const autoplay::Tappable &t) { return t.object == button; });
    }

    // A player's drag on the sky beside the building, finger down: the view rises.
    void DragViewUp() {
        const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
        host::Pointer &p = host::Pointer::Main();
        const glm::vec2 from{screen.x * 0.08f, screen.y * 0.7f};
        p.Press(from);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            p.Move(from - glm::vec2(0.0f, screen.y * 0.5f * static_cast<float>(i) / 6.0f));
            Frame();
        }
        p.Release(from - glm::vec2(0.0f, screen.y * 0.5f));
        Run(1.0f);
    }
};

TEST_P(BotReach, ScrollsTheSceneToTheOnlyAffordableUpgradeAndTapsIt) {
    const ReachCase &c = GetParam();
    ASSERT_EQ(Current()->FactoryID, 1);
    if (c.scrolled) {
        for (int i = 0; i < 6; ++i) {
            DragViewUp();
        }
        ASSERT_FLOAT_EQ(CameraViewMgr::Instance().targetPos.y, CameraViewMgr::Instance().highest);
    }
    FloorInfo *target = Current()->FloorDic()[c.target - 1].get();
    host::GameObject *button = UpgradeButtonOf(c.target);
    ASSERT_NE(button, nullptr);
    // Only the target's next level is affordable, with nothing waiting in the factory.
    Current()->SetCoin(0);
    CurrencyMgr::Instance().SetGold(target->GetUpgradeCost() * 1.001);
    for (const auto &floor : Current()->FloorDic()) {
        if (floor.get() != target) {
            ASSERT_TRUE(floor->Level() > 0 ? floor->IsMax() && floor->IsPrestigeMax()
                                           : floor->GetUnlockCost() > 4 * CurrencyMgr::Instance().Gold())
                << "floor " << floor->GetFloorID();
        }
    }
    Run(0.5f);
    ASSERT_TRUE(autoplay::BotPlayer::AffordableActionExists());
    ASSERT_FALSE(Reachable(button)) << "the target starts out of reach";
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(button, at));
    const float height = host::UiSystem::Main().ScreenSize().y;
    if (std::string(c.where) == "under the top bar") {
        ASSERT_TRUE(at.y > 0 && at.y < height) << "on screen, covered: " << at.y;
    } else if (std::string(c.where) == "above the screen") {
        ASSERT_GT(at.y, height);
    } else {
        ASSERT_LT(at.y, 0.0f);
    }

    autoplay::BotPlayer bot;
    std::map<autoplay::TapKind, int> taps;
    std::vector<std::string> upgraded;
    bot.onTap = [&](autoplay::TapKind kind, const std::string &path) {
        ++taps[kind];
        if (kind == autoplay::TapKind::Upgrade) {
            upgraded.push_back(path);
        }
    };
    for (float t = 0; t < 30.0f && target->Level() == 1; t += DT) {
        Frame();
        bot.Step(DT);
    }
    EXPECT_EQ(target->Level(), 2) << c.where;
    EXPECT_GE(taps[autoplay::TapKind::Camera], 1) << "it scrolled";
    EXPECT_LE(taps[autoplay::TapKind::Camera], 5) << "straight there";
    EXPECT_EQ(taps[autoplay::TapKind::Upgrade], 1) << (upgraded.empty() ? "" : upgraded.front());
}

INSTANTIATE_TEST_SUITE_P(AfterARestart, BotReach,
                         ::testing::Values(ReachCase{"under the top bar", 4, 4, false},
                                           ReachCase{"above the screen", 7, 7, false},
                                           ReachCase{"below the screen", 10, 1, true}),
                         [](const ::testing::TestParamInfo<ReachCase> &info) {
                             std::string name = info.param.where;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
