/*
 * Drives the three tip groups with one frame time. News ticks last, so it already sees gifts and
 * guides announced in the same frame.
 */
#include "meta/TipMgr.h"

#include "host/GameTime.h"
#include "host/Services.h"

void TipMgr::Init() {
    tipGift.Init();
    tipGuide.Init();
    tipNews.Init();
}

void TipMgr::Clear() {
    tipGift.ClearMsg();
    tipGuide.ClearMsg();
    tipNews.ClearMsg();
}

void TipMgr::Update() {
    float dt = host::Services::Get().Time().DeltaTime();
    tipGift.m_Update(dt);
    tipGuide.m_Update(dt);
    tipNews.m_Update(dt);
}
