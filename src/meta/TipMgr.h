#pragma once
// Owns the three tip groups (gifts, guides, news) and ticks them once per
// frame while the game runs. Nothing is stored: timers restart every launch.
#include "framework/Singleton.h"
#include "meta/TipGift.h"
#include "meta/TipGuide.h"
#include "meta/TipNews.h"

class TipMgr : public Singleton<TipMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void Update();

    // News only while no gift and no guide tip is waiting.
    bool CanShowNews() const { return tipGift.curShowCount == 0 && tipGuide.curShowCount == 0; }

    TipGift tipGift;
    TipGuide tipGuide;
    TipNews tipNews;
};
