#pragma once
// A handle to a running tween (see TweenRunner). Handles are small values;
// once the tween completes or is killed, the handle reads as inactive and
// every call on it does nothing, even after its slot is reused.
#include <cstdint>
#include <functional>

#include "host/ui/Easing.h"

namespace host {

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Settings (chainable; apply from the next frame on)
    Tween &SetEase(Ease ease);
    Tween &SetUnscaled(bool unscaled = true); // real time: runs while the game clock is paused
    Tween &SetDelay(float seconds);
    Tween &OnComplete(std::function<void()> callback);

    // Stopping. Kill() never runs the completion; Kill(true) jumps to the end and runs it.
    void Kill(bool complete = false);
    float Elapsed() const;
    float Duration() const;

    bool operator==(const Tween &) const = default;

private:
    friend class TweenRunner;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}
    uint32_t m_index = 0;
    uint32_t m_generation = 0; // 0 never names a live tween
};

} // namespace host
