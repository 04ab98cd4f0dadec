/*
 * Bus messages, button clicks and direct Play calls all end in Queue, which holds a single pending
 * cue. Update plays that cue and empties the slot, so at most one effect starts per frame. The
 * subscriptions made in OnEnable are undone in OnDisable, which also drops a cue still waiting.
 */
#include "ui/SoundCues.h"

#include "framework/SoundMgr.h"
#include "host/ui/UiSystem.h"

const char *SoundCues::ClipName(SoundCue cue) {
    switch (cue) {
    case SoundCue::None:
        return "";
    case SoundCue::Tap:
        return "tap";
    case SoundCue::Coin:
        return "coin";
    case SoundCue::Toast:
        return "toast";
    case SoundCue::Collect:
        return "collect";
    case SoundCue::Upgrade:
        return "upgrade";
    case SoundCue::Build:
        return "build";
    case SoundCue::Reward:
        return "reward";
    }
    return "";
}

void SoundCues::Play(SoundCue cue) {
    if (HasInstance()) {
        Instance().Queue(cue);
    }
}

void SoundCues::OnEnable() {
    m_subscriptions.Register(this, {
                                       {SendType::FactoryCoinCollect, &SoundCues::OnCollect},
                                       {SendType::UnlockFloorSuccess, &SoundCues::OnFloorBuilt},
                                       {SendType::FloorUpgrade, &SoundCues::OnFloorUpgrade},
                                       {SendType::FloorEarnCoin, &SoundCues::OnEarn},
                                       {SendType::ShowFlyCoin, &SoundCues::OnReward},
                                   });
    m_clickListener = host::UiSystem::Main().onAnyClick.AddListener([this] { Queue(SoundCue::Tap); });
}

void SoundCues::OnDisable() {
    m_subscriptions.Clear();
    host::UiSystem::Main().onAnyClick.RemoveListener(m_clickListener);
    m_clickListener = 0;
    m_pending = SoundCue::None;
}

void SoundCues::Queue(SoundCue cue) {
    // With frames of 0.06 s the time since the last clink reads 0.06, 0.12, 0.18, so coins are
    // dropped until the third update has run.
    if (cue == SoundCue::Coin && m_sinceCoin < COIN_SPACING) {
        return;
    }
    // Relies on the enumerators being declared in order of importance.
    if (cue > m_pending) {
        m_pending = cue;
    }
}

void SoundCues::Update(float deltaTime) {
    m_sinceCoin += deltaTime;
    if (m_pending == SoundCue::None) {
        return;
    }
    if (m_pending == SoundCue::Coin) {
        // Only a clink that really plays restarts the spacing; one displaced by a stronger cue
        // does not.
        m_sinceCoin = 0;
    }
    SoundMgr::Instance().PlaySound(ClipName(m_pending));
    m_pending = SoundCue::None;
}
