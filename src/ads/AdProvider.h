#pragma once
// What an advertising network does for the game: say whether a rewarded video
// or an interstitial is loaded, and play one. Results arrive through the
// callbacks, on the main thread, now or on a later frame.
#include <functional>
#include <string_view>

class AdProvider {
public:
    // How a rewarded video went: `showed` when it starts playing, then either
    // `reward` (watched to the end) or `failed` (could not be shown).
    struct RewardCallbacks {
        std::function<void()> showed;
        std::function<void()> reward;
        std::function<void()> failed;
    };

    virtual ~AdProvider() = default;

    // Availability
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;

    // Playing; `closed` runs when the interstitial goes away.
    virtual void ShowRewarded(std::string_view placement, RewardCallbacks callbacks) = 0;
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
};
