// Rewarded and interstitial flows over the scripted provider: the callbacks,
// the design events with their exact names, the counters and the pacing.
#include "ads/AdManager.h"
#include "ads/ScriptedAdProvider.h"
#include "framework/LocalSave.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Routine.h"
#include "host/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Gives each test a fresh temporary data folder, a newly scripted provider and a 30 second
// interstitial interval. Time advances through Step, so the tests can check moments just before
// and just after a limit without waiting.
struct AdFixture : ::testing::Test {
    host::LogCapture log;
    ScriptedAdProvider *provider = nullptr;
    std::string dir;

    void SetUp() override {
        char templ[] = "/tmp/stackyard-ads-XXXXXX";
        // mkdtemp fills in the X characters of the array in place, and the string keeps a copy
        // after the array is gone.
        dir = mkdtemp(templ);
        host::Services::Get().Device().SetDataDir(dir);
        auto p = std::make_unique<ScriptedAdProvider>();
        // AdManager takes ownership on the next line. The raw pointer is kept to script the
        // provider and must not be used once another provider has been set.
        provider = p.get();
        AdManager::Instance().SetProvider(std::move(p));
        AdManager::Instance().SetInterstitialIntervalTime(30);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Step(float seconds) {
        // The clock moves before the routines tick, so a routine whose wait ends within this step
        // can finish in it. One call is one tick, however many seconds it covers.
        host::Services::Get().Time().Advance(seconds);
        host::Services::Get().Routines().Tick();
    }
    bool Event(std::string_view name) const {
        return log.Has(host::LogLevel::Info, "analytics design " + std::string(name));
    }
    size_t EventCount(std::string_view name) const {
        size_t n = 0;
        for (const auto &line : log.Lines()) {
            // The comparison yields 0 or 1. It needs the whole line to match, so a longer event
            // name with the same beginning is not counted.
            n += line.text == "analytics design " + std::string(name);
        }
        return n;
    }
};

} // namespace

TEST_F(AdFixture, RewardRunsDoneATenthOfASecondAfterTheReward) {
    int done = 0;
    AdManager::Instance().ShowRewardAD(AdManager::FLY, [&] { ++done; });
    EXPECT_TRUE(Event("ad_fly_Reward_BtnClick"));
    EXPECT_TRUE(Event("ad_fly_Reward_Showed"));
    EXPECT_TRUE(Event("ad_fly_Reward_Done"));
    // The Done event is already logged, but the caller's callback still waits for its tenth of a
    // second.
    EXPECT_EQ(done, 0);
    Step(0.05f);
    EXPECT_EQ(done, 0);
    // 0.05 + 0.06 = 0.11 seconds, just past the delay. The further second below shows that the
    // callback does not run again.
    Step(0.06f);
    EXPECT_EQ(done, 1);
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(LocalSave::GetInt("PLAYER_AD_COUNT", 0), 1);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics social ad_Reward_Count_1"));
}

TEST_F(AdFixture, DelayedRewardArrivesOnALaterFrame) {
    provider->SetDelay(3);
    int done = 0;
    AdManager::Instance().ShowRewardAD(AdManager::SPIN, [&] { ++done; });
    EXPECT_TRUE(Event("ad_Spin_Reward_Showed"));
    EXPECT_FALSE(Event("ad_Spin_Reward_Done"));
    // At 2.9 seconds the ad is still running; the next step reaches 3.1, past the scripted 3.
    Step(2.9f);
    EXPECT_FALSE(Event("ad_Spin_Reward_Done"));
    Step(0.2f);
    EXPECT_TRUE(Event("ad_Spin_Reward_Done"));
    // The reward came during the previous step, so its own tenth of a second needs one more.
    Step(0.2f);
    EXPECT_EQ(done, 1);
}

TEST_F(AdFixture, FailedShowCallsFailedAndNeverDone) {
    provider->SetRewardSucceeds(false);
    int done = 0, failed = 0;
    AdManager::Instance().ShowRewardAD(
        AdManager::OFFLINE, [&] { ++done; }, [&] { ++failed; });
    // A full second is ample for a late done callback to show up, so the zero below means it was
    // never scheduled.
    Step(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Event("ad_Offline_Reward_FailedShow"));
    EXPECT_FALSE(Event("ad_Offline_Reward_Showed"));
    EXPECT_EQ(AdManager::Instance().RewardCount(), 0);
}

TEST_F(AdFixture, NotLoadedDoesNothingAndReportsEachKindAtMostEveryFiveSeconds) {
    provider->SetRewardedReady(false);
    EXPECT_FALSE(AdManager::Instance().IsRewardADReady());
    int done = 0, failed = 0;
    // The three attempts fall at 0, 1 and 2 seconds, and the clock stands at 3 afterwards. Each
    // one counts as a click, but only the first is reported as not loaded.
    for (int i = 0; i < 3; ++i) {
        AdManager::Instance().ShowRewardAD(
            AdManager::PRESTIGE, [&] { ++done; }, [&] { ++failed; });
        Step(1);
    }
    // An ad that is not loaded is not a failed show: neither callback runs.
    EXPECT_EQ(done + failed, 0);
    EXPECT_TRUE(provider->RewardedShown().empty());
    EXPECT_EQ(EventCount("ad_Prestige_Reward_BtnClick"), 3u);
    EXPECT_EQ(EventCount("ad_Prestige_Reward_Not_Load"), 1u);
    EXPECT_EQ(EventCount("ad_Total_Reward_Not_Load"), 1u);
    // Another placement is its own kind; the total is not.
    AdManager::Instance().ShowRewardAD(AdManager::TIP_GIFT, nullptr);
    EXPECT_EQ(EventCount("ad_TipGift_Reward_Not_Load"), 1u);
    EXPECT_EQ(EventCount("ad_Total_Reward_Not_Load"), 1u);
    // The clock goes from 3 to 5.5 seconds. The first reports for this placement and for the total
    // were both made at 0, so both are due again.
    Step(2.5f);
    AdManager::Instance().ShowRewardAD(AdManager::PRESTIGE, nullptr);
    EXPECT_EQ(EventCount("ad_Prestige_Reward_Not_Load"), 2u);
    EXPECT_EQ(EventCount("ad_Total_Reward_Not_Load"), 2u);
}

TEST_F(AdFixture, NoProviderMeansNothingIsLoaded) {
    // Replaces the fixture's provider, so the provider pointer is not used in this test. Both
    // kinds of ad must cope with having none.
    AdManager::Instance().SetProvider(nullptr);
    EXPECT_FALSE(AdManager::Instance().IsRewardADReady());
    AdManager::Instance().ShowRewardAD(AdManager::FREE_UPGRADE, nullptr);
    AdManager::Instance().ShowInterstitialAD();
    EXPECT_TRUE(Event("ad_FreeUpgrade_Reward_Not_Load"));
    EXPECT_TRUE(Event("ad_Total_Interstitial_Not_Load"));
}

TEST_F(AdFixture, InterstitialIsDueAtLaunchThenAfterTheInterval) {
    auto &ads = AdManager::Instance();
    // Nothing has been shown yet, so the first one does not wait for the interval.
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 1);
    Step(10);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 1);
    // 10 + 21 = 31 seconds since the first one, past the interval of 30; the attempt at 10 was
    // refused.
    Step(21);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 2);
    EXPECT_EQ(ads.InterstitialCount(), 2);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics social ad_Interstitial_Count_1"));
}

TEST_F(AdFixture, ARewardPushesTheNextInterstitialBack) {
    auto &ads = AdManager::Instance();
    // After 100 seconds an interstitial would be due, so the refusal below can only come from the
    // reward.
    Step(100);
    ads.ShowRewardAD(AdManager::FLY, nullptr);
    Step(20);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 0);
    // 20 seconds after the reward was too early; 20 + 11 = 31 is past the interval.
    Step(11);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 1);
}

TEST_F(AdFixture, InterstitialClosingLaterRestartsTheWait) {
    auto &ads = AdManager::Instance();
    provider->SetDelay(20);
    ads.ShowInterstitialAD();
    Step(20.5f); // closed now
    // The clock is at 35.5: more than 30 seconds since the ad was shown, but only 15 since it
    // closed. The refusal proves that the wait counts from the closing.
    Step(15);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 1);
    // 15 + 16 = 31 seconds since the closing, so the second one is shown.
    Step(16);
    ads.ShowInterstitialAD();
    EXPECT_EQ(provider->InterstitialsShown(), 2);
}

TEST_F(AdFixture, CountersReportTheirMilestonesOnly) {
    // Starting from a saved 3, the seven rewards count 4 to 10. That passes the milestones 5 and
    // 10 as well as the plain counts 4 and 6, and shows that the counter continues from the save.
    LocalSave::SetInt("PLAYER_AD_COUNT", 3);
    for (int i = 0; i < 7; ++i) {
        AdManager::Instance().ShowRewardAD(AdManager::FLY, nullptr);
    }
    EXPECT_EQ(AdManager::Instance().RewardCount(), 10);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics social ad_Reward_Count_5"));
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics social ad_Reward_Count_10"));
    EXPECT_FALSE(log.Contains("ad_Reward_Count_4"));
    EXPECT_FALSE(log.Contains("ad_Reward_Count_6"));
}

TEST_F(AdFixture, EventsAreAppendedToTheDataFolderAsJsonLines) {
    AdManager::Instance().DesignEvent("FactoryUnlock:0001");
    AdManager::Instance().ProductionEvent(100, 3);
    std::ifstream in(dir + "/events.jsonl");
    std::string line;
    std::vector<nlohmann::json> events;
    while (std::getline(in, line)) {
        // A line that is not complete JSON makes parse throw, which fails the test.
        events.push_back(nlohmann::json::parse(line));
    }
    // An assertion that stops the test, because the lines below index both events. It also shows
    // that the fixture's setup writes no events of its own.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "design");
    EXPECT_EQ(events[0]["name"], "FactoryUnlock:0001");
    // Only the type is checked, since the test does not fix the time value.
    EXPECT_TRUE(events[0]["time"].is_number());
    EXPECT_TRUE(events[0]["fields"].is_object());
    EXPECT_EQ(events[1]["kind"], "custom");
    EXPECT_EQ(events[1]["name"], "production:100:3");
    // The number passed in comes back as text.
    EXPECT_EQ(events[1]["fields"]["world"], "100");
}

TEST_F(AdFixture, WithoutADataFolderEventsAreOnlyLogged) {
    host::Services::Get().Device().SetDataDir("");
    AdManager::Instance().DesignEvent("PrestigeUp:0003_001");
    EXPECT_TRUE(Event("PrestigeUp:0003_001"));
    // dir still names the temporary folder, so this looks where the file would have been, and
    // TearDown can still remove the folder.
    EXPECT_FALSE(std::filesystem::exists(dir + "/events.jsonl"));
}
