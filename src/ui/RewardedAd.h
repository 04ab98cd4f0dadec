#pragma once
// RewardedAd: how a window offers a reward for watching an ad. With an ad
// loaded it plays one for the placement and runs `done` after a watched ad
// (a failed or abandoned one runs nothing); without one it shows the toast
// "Please wait, AD not ready".
#include <functional>
#include <string_view>

class RewardedAd {
public:
    static void Offer(std::string_view placement, std::function<void()> done);
    // The short toast message (nothing when its window is missing).
    static void Toast(std::string_view text);
};
