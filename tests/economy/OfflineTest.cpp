// Offline earnings: the absence and its cap, the window, a clock moved back,
// and the boost-aware integration of income.
#include "EconomyFixture.h"
#include "economy/EconomyBonuses.h"
#include "economy/PeriodicSave.h"
#include "framework/LocalSave.h"
#include "framework/WindowHooks.h"

using namespace economytest;

namespace {

struct OfflineTest : EconomyTest {
    BusRecorder bus{SendType::OfflineTimeGain};
    std::vector<std::string> opened;
    OfflineMgr &offline = OfflineMgr::Instance();
    void SetUp() override {
        EconomyTest::SetUp();
        WindowHooks::Install([this](std::string_view w) { opened.emplace_back(w); }, [](int) {});
        InitManagers();
    }
    void TearDown() override { WindowHooks::Uninstall(); }
    int64_t LastGain() const { return bus.Last(SendType::OfflineTimeGain)->args[0].AsInt64(); }
};

float g_awayTime = 0;
float CEOStub(CEOSkillType t) { return t == CEOSkillType::AwayTime ? g_awayTime : 0.0f; }

} // namespace

TEST_F(OfflineTest, FirstStartCountsNothingAndOpensNoWindow) {
    offline.OnPause(false);
    EXPECT_EQ(LastGain(), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "OffTime :0"));
    EXPECT_EQ(LocalSave::GetString("OfflineDate", ""),
              std::to_string(static_cast<int64_t>(clock->NowSecondsExact())));
}

TEST_F(OfflineTest, PlayBeforeAKillIsNotPaidAsTimeAway) {
    offline.OnPause(false); // the start
    // Four minutes of play, then the process dies without a focus loss.
    for (int i = 0; i < 240; ++i) {
        clock->Advance(1);
        Frame(1);
    }
    clock->Advance(2);
    offline.Init(); // the next start reads the store
    offline.OnPause(false);
    EXPECT_LE(LastGain(), static_cast<int64_t>(PeriodicSave::INTERVAL) + 2);
    EXPECT_GE(LastGain(), 2);

    // Frames that run while the player is away never move the leave time forward.
    offline.OnPause(true);
    for (int i = 0; i < 100; ++i) {
        clock->Advance(1);
        Frame(1);
    }
    offline.OnPause(false);
    EXPECT_EQ(LastGain(), 100);
}

TEST_F(OfflineTest, AbsenceIsCappedAndLongOnesOpenTheWindow) {
    struct Case {
        double away;
        int64_t counted;
        bool window;
    };
    const Case cases[] = {
        {7200, 300, true}, {59, 59, false}, {60, 60, true}, {300, 300, true}, {1, 1, false}};
    for (const Case &c : cases) {
        opened.clear();
        offline.OnPause(true);
        clock->Advance(c.away);
        offline.OnPause(false);
        EXPECT_EQ(LastGain(), c.counted) << c.away;
        EXPECT_EQ(offline.LastOffTime(), c.counted);
        ASSERT_EQ(opened.size(), c.window ? 1u : 0u) << c.away;
        if (c.window) {
            EXPECT_EQ(opened.back(), "OfflineWindow");
        }
    }
}

TEST_F(OfflineTest, AwayTimeSkillRaisesTheCap) {
    EconomyBonuses::SetCEO(CEOStub);
    g_awayTime = 2.5f; // minutes
    offline.OnPause(true);
    clock->Advance(7200);
    offline.OnPause(false);
    EXPECT_EQ(LastGain(), 450);
    EconomyBonuses::SetCEO(nullptr);
}

TEST_F(OfflineTest, ClockMovedBackCreditsNothing) {
    Floor(1)->UpgradeSuccess();
    offline.OnPause(true);
    clock->Advance(-500);
    offline.OnPause(false);
    EXPECT_EQ(LastGain(), -500);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Factory(1)->Coin(), 0);
}

TEST_F(OfflineTest, ReturnCreditsTheFactories) {
    Floor(1)->UpgradeSuccess(); // 10 per second
    offline.OnPause(true);
    clock->Advance(200);
    offline.OnPause(false);
    EXPECT_EQ(Factory(1)->Coin(), 200); // 10 x 200 x 0.1
}

TEST_F(OfflineTest, PauseBeforeInitIsIgnoredAndBadDatesReadAsNever) {
    LocalSave::SetString("OfflineDate", "yesterday");
    offline.Init();
    EXPECT_EQ(offline.OfflineDate(), 0);
    EXPECT_EQ(offline.CountOffTime(), 0);
}

TEST_F(OfflineTest, RewardShareIsATenthWithoutCEO) { EXPECT_FLOAT_EQ(offline.GetOffTimeRewardMul(), 0.1f); }

TEST_F(OfflineTest, BoostRewardIntegratesTheBoostsAsSegments) {
    EXPECT_EQ(offline.CountBoostReward(5, 100), 500);
    BoostMgr &boosts = BoostMgr::Instance();
    // One x2 boost with 100 s left at the last save.
    boosts.AddTime(BoostType::Boost_x2, 100);
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(offline.CountBoostReward(10, 50), 1000);
    // x2 with 100 s and x4 with 300 s left, 1000 s away: 6x10x100 + 4x10x300 + 10x600.
    boosts.AddTime(BoostType::Boost_x4, 300);
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(offline.CountBoostReward(10, 1000), 24000);
    EXPECT_EQ(offline.CountBoostReward(10, 250), 6 * 10 * 100 + 4 * 10 * 150);
}
