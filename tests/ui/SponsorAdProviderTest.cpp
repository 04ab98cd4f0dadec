// The desktop ad provider on the shipped sponsor card: a rewarded card pays
// after its 3 s of real time (the game clock may be paused), AdManager's done
// follows 0.1 s later; an interstitial card can be skipped at once.
#include "ui/ads/SponsorAdProvider.h"
#include "UiFrame.h"
#include "ads/AdManager.h"
#include "app/GameTypes.h"
#include "host/GameTime.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"
#include "ui/windows/SponsorWindow.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr float DT = 1.0f / 60.0f;

class SponsorAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        RegisterGameTypes();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        AdManager::Instance().SetProvider(std::make_unique<SponsorAdProvider>());
        card = SponsorWindow::Instance();
        ASSERT_NE(card, nullptr);
    }
    void Frame() { StepUiFrame(DT); }
    // Runs frames until `until` holds (true) or `seconds` of real time pass (false).
    template <class F> bool FrameUntil(float seconds, F &&until) {
        for (float t = 0; t < seconds; t += DT) {
            if (until()) {
                return true;
            }
            Frame();
        }
        return until();
    }
    static double Now() { return host::Services::Get().Time().UnscaledTime(); }
    bool CardOpen() const { return WindowMgr::Instance().IsOpen(SponsorWindow::CLASS_NAME); }
    // How long the card's close animation takes (none: at once).
    float CloseSeconds() {
        return card->windowInfo().closeAnimType == OpenAnimType::None ? 0.0f : card->windowInfo().animTime;
    }

    SponsorWindow *card = nullptr;
};

} // namespace

TEST_F(SponsorAdProviderTest, RewardedCardPaysAfterThreeRealSecondsWithTheGameClockPausedAndDoneFollows) {
    host::Services::Get().Time().SetPaused(true);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
    std::optional<double> doneAt;
    const double start = Now();
    AdManager::Instance().ShowRewardAD(AdManager::FLY, [&] { doneAt = Now(); });

    ASSERT_TRUE(CardOpen());
    EXPECT_EQ(card->GetGameObject()->Parent(), UIRootTwoD::Instance()->systemCanvas);
    EXPECT_FALSE(card->btnSkip->GetGameObject()->ActiveSelf()) << "a rewarded card cannot be skipped";
    EXPECT_EQ(card->txtCountdown->GetText(), "3");
    EXPECT_FALSE(card->txtMessage->GetText().empty());

    // Not paid before its three seconds.
    EXPECT_FALSE(FrameUntil(2.9f, [&] { return AdManager::Instance().RewardCount() > 0; }));
    EXPECT_EQ(card->txtCountdown->GetText(), "1");
    EXPECT_TRUE(CardOpen());

    ASSERT_TRUE(FrameUntil(1.0f + CloseSeconds(), [&] { return AdManager::Instance().RewardCount() > 0; }));
    const double paidAt = Now();
    EXPECT_GE(paidAt - start, 3.0 - 1e-3);
    EXPECT_LE(paidAt - start, 3.0 + CloseSeconds() + 2 * DT) << "paid once the card is gone";
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(doneAt.has_value());

    ASSERT_TRUE(FrameUntil(0.5f, [&] { return doneAt.has_value(); }));
    EXPECT_NEAR(*doneAt - paidAt, AdManager::DONE_DELAY, DT + 1e-3);
    EXPECT_EQ(AdManager::Instance().RewardCount(), 1);
    EXPECT_DOUBLE_EQ(host::Services::Get().Time().Time(), 0.0) << "all of it on real time";
}

TEST_F(SponsorAdProviderTest, ASecondRewardedRequestWhileTheCardShowsFailsAndTheFirstStillPays) {
    int done = 0;
    int failed = 0;
    AdManager::Instance().ShowRewardAD(
        AdManager::SPIN, [&] { ++done; }, [&] { ++failed; });
    AdManager::Instance().ShowRewardAD(
        AdManager::OFFLINE, [&] { done += 10; }, [&] { failed += 10; });
    EXPECT_EQ(failed, 10) << "the second request fails at once";
    ASSERT_TRUE(FrameUntil(5.0f, [&] { return done > 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 10);
    EXPECT_EQ(AdManager::Instance().RewardCount(), 1);
}

// The card pays as its close animation ends; a request in that window must not take the
// pending reward over (reopening the card would cancel that close and the reward with it).
TEST_F(SponsorAdProviderTest, ARequestWhileTheCardClosesFailsAndThePendingRewardIsStillPaid) {
    int done = 0;
    int failed = 0;
    AdManager::Instance().ShowRewardAD(AdManager::FLY, [&] { ++done; });
    ASSERT_TRUE(FrameUntil(4.0f, [&] { return !CardOpen(); }));
    ASSERT_GT(CloseSeconds(), 0.0f) << "the card has a close animation";
    ASSERT_TRUE(card->GetGameObject()->ActiveSelf()) << "still closing";
    ASSERT_EQ(AdManager::Instance().RewardCount(), 0);
    AdManager::Instance().ShowRewardAD(
        AdManager::SPIN, [&] { done += 10; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(CardOpen());
    ASSERT_TRUE(FrameUntil(1.0f, [&] { return done > 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(AdManager::Instance().RewardCount(), 1);
    // Once it is gone, the next request shows a card again.
    AdManager::Instance().ShowRewardAD(AdManager::SPIN, [&] { done += 10; });
    EXPECT_TRUE(CardOpen());
}

TEST_F(SponsorAdProviderTest, InterstitialSkipClosesTheCardAtOnce) {
    ASSERT_TRUE(AdManager::Instance().IsInterstitialDue());
    AdManager::Instance().ShowInterstitialAD();
    ASSERT_TRUE(CardOpen());
    EXPECT_EQ(AdManager::Instance().InterstitialCount(), 1);
    FrameUntil(0.5f, [] { return false; }); // past the open animation
    ASSERT_TRUE(card->btnSkip->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(card->txtCountdown->GetText(), "3");

    card->btnSkip->Click();
    EXPECT_FALSE(CardOpen()) << "closing starts on the click";
    EXPECT_FALSE(card->HasOpen());
    EXPECT_TRUE(FrameUntil(CloseSeconds() + 2 * DT, [&] { return !card->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(AdManager::Instance().RewardCount(), 0) << "an interstitial pays nothing";

    // Left alone, the next interstitial closes itself after its countdown.
    AdManager::Instance().SetInterstitialIntervalTime(0);
    AdManager::Instance().ShowInterstitialAD();
    ASSERT_TRUE(CardOpen());
    EXPECT_FALSE(FrameUntil(2.9f, [&] { return !CardOpen(); }));
    EXPECT_TRUE(FrameUntil(0.2f, [&] { return !CardOpen(); }));
    EXPECT_EQ(AdManager::Instance().InterstitialCount(), 2);
}
