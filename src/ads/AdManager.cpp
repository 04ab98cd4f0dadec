/*
 * Shows rewarded and interstitial ads through a replaceable provider and logs each step as an
 * analytics event. A rewarded ad reports back through callbacks; its reward is counted in the
 * local save, and the caller's function runs a little later from a routine. Both kinds of ad set
 * the same last-ad time, so a rewarded ad also puts off the next interstitial. Without a provider
 * no ad counts as ready.
 */
#include "ads/AdManager.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Routine.h"
#include "host/Services.h"

#include <array>

namespace {

// Compared for equality, so a count between two milestones or above 20 sends nothing.
constexpr std::array<int, 5> COUNT_MILESTONES = {1, 5, 10, 15, 20};

// For example, "Shop" and "Done" give "ad_Shop_Reward_Done".
std::string RewardEvent(std::string_view placement, std::string_view step) {
    return "ad_" + std::string(placement) + "_Reward_" + std::string(step);
}

// Both parameters are taken by value, so they live in the coroutine's own frame; a reference could
// dangle once the caller returns during the wait.
host::Routine DoneLater(float seconds, std::function<void()> done) {
    co_await host::WaitRealSeconds{seconds};
    if (done) {
        done();
    }
}

} // namespace

double AdManager::Now() { return host::Services::Get().Time().UnscaledTime(); }

// Takes ownership and destroys the previous provider; null turns ads off.
void AdManager::SetProvider(std::unique_ptr<AdProvider> provider) { m_provider = std::move(provider); }

bool AdManager::IsRewardADReady() const { return m_provider && m_provider->IsRewardedReady(); }

// When no ad is ready, neither done nor failed is called; only the two not-loaded events may be
// logged.
void AdManager::ShowRewardAD(std::string_view placement, std::function<void()> done,
                             std::function<void()> failed) {
    // Copied because the callbacks run after this call, when the text behind the view may be gone.
    std::string p(placement);
    DesignEvent(RewardEvent(p, "BtnClick"));
    if (!IsRewardADReady()) {
        NotLoaded(RewardEvent(p, "Not_Load"));
        NotLoaded("ad_Total_Reward_Not_Load");
        return;
    }
    AdProvider::RewardCallbacks callbacks;
    callbacks.showed = [this, p] { DesignEvent(RewardEvent(p, "Showed")); };
    callbacks.reward = [this, p, done = std::move(done)] { OnReward(p, done); };
    callbacks.failed = [this, p, failed = std::move(failed)] {
        DesignEvent(RewardEvent(p, "FailedShow"));
        if (failed) {
            failed();
        }
    };
    m_provider->ShowRewarded(p, std::move(callbacks));
}

void AdManager::OnReward(const std::string &placement, std::function<void()> done) {
    DesignEvent(RewardEvent(placement, "Done"));
    CountAd(SaveKeys::PLAYER_AD_COUNT, "Reward");
    m_lastAdTime = Now();
    host::Services::Get().Routines().Start(DoneLater(DONE_DELAY, std::move(done)), "AdRewardDone");
}

// Before the first ad there is no stored time, so an interstitial is due at once.
bool AdManager::IsInterstitialDue() const {
    return !m_lastAdTime || Now() - *m_lastAdTime >= interstitialIntervalTime;
}

void AdManager::ShowInterstitialAD() {
    if (!IsInterstitialDue()) {
        return;
    }
    if (!m_provider || !m_provider->IsInterstitialReady()) {
        NotLoaded("ad_Total_Interstitial_Not_Load");
        return;
    }
    // Stamped at the start and again in OnInterstitialEnd, so the interval runs from the end of
    // the ad, or from its start if no end is reported.
    m_lastAdTime = Now();
    CountAd(SaveKeys::PLAYER_INTERSTITIAL_AD_COUNT, "Interstitial");
    m_provider->ShowInterstitial([this] { OnInterstitialEnd(); });
}

void AdManager::OnInterstitialEnd() { m_lastAdTime = Now(); }

int AdManager::RewardCount() const { return LocalSave::GetInt(SaveKeys::PLAYER_AD_COUNT, 0); }

int AdManager::InterstitialCount() const {
    return LocalSave::GetInt(SaveKeys::PLAYER_INTERSTITIAL_AD_COUNT, 0);
}

// The new count is saved before the milestones are checked. A stored 4 becomes 5 and sends
// "ad_Reward_Count_5"; the next ad sends nothing.
void AdManager::CountAd(std::string_view key, std::string_view kind) {
    int count = LocalSave::GetInt(key, 0) + 1;
    LocalSave::SetInt(key, count);
    for (int milestone : COUNT_MILESTONES) {
        if (count == milestone) {
            SocialEvent("ad_" + std::string(kind) + "_Count_" + std::to_string(count));
        }
    }
}

// Limits each event name on its own. The time is stored only when the event is written, so calls
// dropped in between do not prolong the silence.
void AdManager::NotLoaded(const std::string &name) {
    double now = Now();
    auto it = m_notLoadReported.find(name);
    if (it != m_notLoadReported.end() && now - it->second < NOT_LOAD_REPORT_INTERVAL) {
        return;
    }
    m_notLoadReported[name] = now;
    DesignEvent(name);
}

void AdManager::DesignEvent(std::string_view name, const EventFields &fields) {
    AnalyticsLog::Write(EventKind::Design, name, fields);
}

void AdManager::CustomEvent(std::string_view name, const EventFields &fields) {
    AnalyticsLog::Write(EventKind::Custom, name, fields);
}

void AdManager::SocialEvent(std::string_view name, const EventFields &fields) {
    AnalyticsLog::Write(EventKind::Social, name, fields);
}

// World 1 and floor 3 give "production:1:3", with the same numbers repeated as separate fields.
void AdManager::ProductionEvent(int worldID, int floorID) {
    CustomEvent("production:" + std::to_string(worldID) + ":" + std::to_string(floorID),
                {{"world", std::to_string(worldID)}, {"floor", std::to_string(floorID)}});
}
