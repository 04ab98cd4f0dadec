// The shared test kit: managers start and tick in Launch's own order whatever
// order a test names them in, the game-logic start-up leaves out only the three
// host-facing steps, and the bus recorder takes its listeners with it.
#include "app/Launch.h"
#include "common/BusRecorder.h"
#include "common/ManagerStartup.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {
using Names = std::vector<std::string_view>;

class TestKit : public ::testing::Test {
protected:
    void SetUp() override { host::Services::Get().SetStore(std::make_unique<host::MemoryStore>()); }
    host::LogCapture log; // no tables loaded: the managers' complaints stay out of the output
};
} // namespace

TEST_F(TestKit, StartsNamedManagersInLaunchOrder) {
    EXPECT_EQ(testkit::StartManagers({"FactoryMgr", "SettingsMgr", "CurrencyMgr", "OfflineMgr"}),
              (Names{"SettingsMgr.Init", "CurrencyMgr.Init", "SettingsMgr.Init", "OfflineMgr.Init",
                     "FactoryMgr.Init"}));
    EXPECT_EQ(testkit::TickManagers({"BoostMgr", "FactoryMgr"}),
              (Names{"FactoryMgr.Update", "BoostMgr.Update"}));
}

TEST_F(TestKit, GameLogicIsLaunchesListButTheHostFacingSteps) {
    Names want;
    for (const LaunchStep &step : Launch::LogicSteps()) {
        const std::string_view m = testkit::StepManager(step);
        if (m != "SettingsMgr" && m != "ObjectPool" && m != "BattleMgr") {
            want.push_back(step.name);
        }
    }
    const Names ran = testkit::StartGameLogic();
    EXPECT_EQ(ran, want);
    EXPECT_EQ(ran.size(), 13u);
    EXPECT_EQ(ran.front(), "CurrencyMgr.Init");
    EXPECT_NE(std::find(ran.begin(), ran.end(), "OfflineMgr.Init"), ran.end());
}

TEST_F(TestKit, UnknownManagerStopsTheRun) {
    EXPECT_DEATH(testkit::StartManagers({"CurrencyMrg"}), "no step for CurrencyMrg");
}

TEST_F(TestKit, RecorderKeepsOrderAndUnregistersWhenItGoes) {
    {
        testkit::BusRecorder bus{SendType::GoldChange, SendType::SaveGame};
        Send::SendMsg(SendType::SaveGame);
        Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
        Send::SendMsg(SendType::SaveGame);
        ASSERT_EQ(bus.messages.size(), 3u);
        EXPECT_EQ(bus.messages[1].type, SendType::GoldChange);
        EXPECT_EQ(bus.Count(SendType::SaveGame), 2u);
        EXPECT_EQ(bus.Last(SendType::GoldChange)->args[1].AsDouble(), 2.0);
        EXPECT_EQ(bus.Last(SendType::FloorUnlock), nullptr);
        EXPECT_EQ(bus.Of(SendType::SaveGame).size(), 2u);
    }
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 0u);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::SaveGame), 0u);
}
