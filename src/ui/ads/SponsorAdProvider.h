#pragma once
// SponsorAdProvider: the desktop's ad network. Every rewarded ad and
// interstitial is a short in-game sponsor card (SponsorWindow), so each flow
// that pays for watching an ad is playable without a real network.
#include "ads/AdProvider.h"

class SponsorAdProvider : public AdProvider {
public:
    bool IsRewardedReady() const override { return true; }
    bool IsInterstitialReady() const override { return true; }
    void ShowRewarded(std::string_view placement, RewardCallbacks callbacks) override;
    void ShowInterstitial(std::function<void()> closed) override;
};
