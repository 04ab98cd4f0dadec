#pragma once
// Easing curves for tweens: progress t in [0, 1] mapped to eased progress.
// OutQuad is the default, as in the common tweening libraries.

namespace host {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// t is clamped to [0, 1]; every curve maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

} // namespace host
