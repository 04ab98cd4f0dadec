/*
 * Plays nothing: each request is recorded, then its scripted result goes through RunAfter. With a
 * zero delay the callbacks run before the Show call returns, so a caller must have its own state
 * ready first; otherwise a routine runs them later.
 */
#include "ads/ScriptedAdProvider.h"

#include "host/Routine.h"
#include "host/Services.h"

namespace {

// Both parameters are taken by value, so the coroutine frame owns the action through the wait.
host::Routine AfterDelay(float seconds, std::function<void()> action) {
    co_await host::WaitRealSeconds{seconds};
    action();
}

// Runs the action now, or after the delay on the routine runner.
void RunAfter(float seconds, std::function<void()> action) {
    if (seconds <= 0) {
        action();
        return;
    }
    host::Services::Get().Routines().Start(AfterDelay(seconds, std::move(action)), "ScriptedAd");
}

} // namespace

void ScriptedAdProvider::ShowRewarded(std::string_view placement, RewardCallbacks callbacks) {
    m_rewardedShown.emplace_back(placement);
    if (!m_succeeds) {
        RunAfter(m_delay, [cb = std::move(callbacks)] {
            if (cb.failed) {
                cb.failed();
            }
        });
        return;
    }
    // Runs at once even with a delay; only the reward waits.
    if (callbacks.showed) {
        callbacks.showed();
    }
    RunAfter(m_delay, [cb = std::move(callbacks)] {
        if (cb.reward) {
            cb.reward();
        }
    });
}

void ScriptedAdProvider::ShowInterstitial(std::function<void()> closed) {
    ++m_interstitialsShown;
    RunAfter(m_delay, [closed = std::move(closed)] {
        if (closed) {
            closed();
        }
    });
}
