#pragma once
// ShortMessage: the toast lines the windows show when an action cannot go on,
// and the rewarded-ad gate in front of every "watch an ad" button.
#include <functional>
#include <string_view>

class ShortMessage {
public:
    static constexpr std::string_view NOT_MUCH_DIAMONDS = "Not much diamonds";
    static constexpr std::string_view AD_NOT_READY = "Please wait, AD not ready";

    // Opens the short-message window with `text`.
    static void Show(std::string_view text);
    // Plays a rewarded ad for `placement` and runs `done` after it was watched;
    // when none is loaded, says so and returns false.
    static bool ShowRewardAD(std::string_view placement, std::function<void()> done);
};
