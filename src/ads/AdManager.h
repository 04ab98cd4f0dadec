#pragma once
// The game's only door to advertising and analytics. Rewarded videos and
// interstitials are played by an AdProvider (installed at start-up; none means
// nothing is ever loaded); every step of an ad flow is reported as a design
// event, and the game's own events go through here to the analytics log.
#include "ads/AdProvider.h"
#include "ads/AnalyticsLog.h"
#include "framework/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AdManager : public Singleton<AdManager> {
public:
    // Placements of the rewarded videos
    static constexpr std::string_view FREE_UPGRADE = "FreeUpgrade";
    static constexpr std::string_view SKIP_UNLOCK_TIME = "skip_unlock_time";
    static constexpr std::string_view FLY = "fly";
    static constexpr std::string_view OFFLINE = "Offline";
    static constexpr std::string_view PRESTIGE = "Prestige";
    static constexpr std::string_view SPIN = "Spin";
    static constexpr std::string_view TIP_GIFT = "TipGift";

    // Seconds between a reward (or an interstitial) and the next interstitial.
    static constexpr float DEFAULT_INTERSTITIAL_INTERVAL_TIME = 90.0f;
    // Seconds between two reports of the same not-loaded event.
    static constexpr double NOT_LOAD_REPORT_INTERVAL = 5.0;
    // Seconds between the reward and the caller's `done`.
    static constexpr float DONE_DELAY = 0.1f;

    // Set-up: the provider plays the ads; the interval paces interstitials.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider *Provider() const { return m_provider.get(); }
    void SetInterstitialIntervalTime(float seconds) { interstitialIntervalTime = seconds; }
    float InterstitialIntervalTime() const { return interstitialIntervalTime; }

    // Rewarded videos. Not loaded: nothing happens (callers check first).
    bool IsRewardADReady() const;
    void ShowRewardAD(std::string_view placement, std::function<void()> done,
                      std::function<void()> failed = nullptr);

    // Interstitials: played when one is due and loaded, else nothing.
    void ShowInterstitialAD();
    bool IsInterstitialDue() const;

    // Counters (stored)
    int RewardCount() const;
    int InterstitialCount() const;

    // Analytics
    void DesignEvent(std::string_view name, const EventFields &fields = {});
    void CustomEvent(std::string_view name, const EventFields &fields = {});
    void SocialEvent(std::string_view name, const EventFields &fields = {});
    // "production:{0}:{1}" with the world and the floor just built.
    void ProductionEvent(int worldID, int floorID);

private:
    void OnReward(const std::string &placement, std::function<void()> done);
    void OnInterstitialEnd();
    // Counts one more ad of the kind ("Reward" or "Interstitial") and reports the milestones.
    void CountAd(std::string_view key, std::string_view kind);
    // Design event, at most once per NOT_LOAD_REPORT_INTERVAL per name.
    void NotLoaded(const std::string &name);
    static double Now();

    std::unique_ptr<AdProvider> m_provider;
    float interstitialIntervalTime = DEFAULT_INTERSTITIAL_INTERVAL_TIME;
    std::optional<double> m_lastAdTime; // empty: an interstitial is due (launch)
    std::map<std::string, double, std::less<>> m_notLoadReported;
};
