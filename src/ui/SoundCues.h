#pragma once
// SoundCues: turns what happens in the game into short sound effects. It
// listens to the bus (collect, a new floor, an upgrade, cash earned, a
// reward burst) and to every button tap, keeps the most important cue of the
// frame, and plays that one through SoundMgr, so a tap that collects plays the
// collect and not also the tap. Cash lands often, so its clink is spaced out.
// Start-up puts it on the 2D root.
#include "framework/MsgArgs.h"
#include "framework/SingletonMonoBehavior.h"
#include "framework/SubscriptionSet.h"

// Ordered by importance: a later one replaces an earlier one in the same frame.
enum class SoundCue { None, Tap, Coin, Toast, Collect, Upgrade, Build, Reward };

class SoundCues : public SingletonMonoBehavior<SoundCues> {
public:
    const char *TypeName() const override { return "SoundCues"; }

    // The clip name of a cue ("Sound/" + name); empty for None.
    static const char *ClipName(SoundCue cue);
    // Asks for a cue this frame; nothing happens while no SoundCues lives.
    static void Play(SoundCue cue);

    // The cue waiting for the end of this frame.
    SoundCue Pending() const { return m_pending; }
    // The clink of earned cash plays at most once in this many seconds.
    static constexpr float COIN_SPACING = 0.15f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

private:
    void Queue(SoundCue cue);
    void OnCollect(const MsgArgs &) { Queue(SoundCue::Collect); }
    void OnFloorBuilt(const MsgArgs &) { Queue(SoundCue::Build); }
    void OnFloorUpgrade(const MsgArgs &) { Queue(SoundCue::Upgrade); }
    void OnEarn(const MsgArgs &) { Queue(SoundCue::Coin); }
    void OnReward(const MsgArgs &) { Queue(SoundCue::Reward); }

    SubscriptionSet m_subscriptions;
    int m_clickListener = 0;
    SoundCue m_pending = SoundCue::None;
    float m_sinceCoin = COIN_SPACING;
};
