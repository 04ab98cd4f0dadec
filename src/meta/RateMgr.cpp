/*
 * Opens the rating window when a ShowRate message reports a floor at its listed level, and passes
 * the request to the device on ShowRate().
 */
#include "meta/RateMgr.h"

#include "framework/WindowHooks.h"
#include "host/Platform.h"
#include "host/Services.h"

void RateMgr::Init() { InitMsg(); }

void RateMgr::Clear() { ClearMsg(); }

void RateMgr::InitMsg() {
    static constexpr MsgHandler<RateMgr> handlers[] = {
        {SendType::ShowRate, &RateMgr::OnShowRate},
    };
    subscriptions.Register(this, handlers);
}

void RateMgr::ClearMsg() { subscriptions.Clear(); }

void RateMgr::ShowRate() { host::Services::Get().Device().ShowRate(); }

void RateMgr::OnShowRate(const MsgArgs &args) {
    auto it = floorLvDic.find(args[0].AsInt());
    // An exact match: with the entry 1 -> 15, level 14 or 16 opens nothing, nor does an unlisted
    // floor.
    if (it != floorLvDic.end() && it->second == args[1].AsInt()) {
        WindowHooks::OpenWindow("RateWindow");
    }
}
