#pragma once
// An ad network for tests and headless runs, scripted by hand: loaded or not,
// success or failure, and an optional real-time delay before the result.
// It records every placement it was asked to play.
#include "ads/AdProvider.h"

#include <string>
#include <vector>

class ScriptedAdProvider final : public AdProvider {
public:
    // Script
    void SetRewardedReady(bool ready) { m_rewardedReady = ready; }
    void SetInterstitialReady(bool ready) { m_interstitialReady = ready; }
    // Whether a rewarded video is watched to the end (true) or fails to show.
    void SetRewardSucceeds(bool succeeds) { m_succeeds = succeeds; }
    // Real seconds between the start of an ad and its result; 0 = at once.
    void SetDelay(float seconds) { m_delay = seconds; }

    // Record
    const std::vector<std::string> &RewardedShown() const { return m_rewardedShown; }
    int InterstitialsShown() const { return m_interstitialsShown; }

    // AdProvider
    bool IsRewardedReady() const override { return m_rewardedReady; }
    bool IsInterstitialReady() const override { return m_interstitialReady; }
    void ShowRewarded(std::string_view placement, RewardCallbacks callbacks) override;
    void ShowInterstitial(std::function<void()> closed) override;

private:
    bool m_rewardedReady = true;
    bool m_interstitialReady = true;
    bool m_succeeds = true;
    float m_delay = 0;
    std::vector<std::string> m_rewardedShown;
    int m_interstitialsShown = 0;
};
