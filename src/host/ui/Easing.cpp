/*
 * Maps linear progress to eased progress, pinning both ends to exactly 0 and 1 before any curve is
 * evaluated, so rounding in a formula cannot leave an animation slightly short.
 */
#include "host/ui/Easing.h"

#include <cmath>
#include <numbers>

namespace host {

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) { // also catches NaN
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so callers
    // must accept values above 1.
    case Ease::OutBack: {
        constexpr float S = 1.70158f;
        float u = t - 1.0f;
        return u * u * ((S + 1.0f) * u + S) + 1.0f;
    }
    }
    // A value outside the listed cases falls back to linear.
    return t;
}

} // namespace host
