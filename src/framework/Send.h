#pragma once
// The game's message bus. Managers register for life, windows while open.
#include "framework/BaseSend.h"
#include "framework/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, const BroadcastCallBack &callback) {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack &callback) {
        Instance().BaseUnregisterMsg(type, callback);
    }
    static void SendMsg(SendType type, const MsgArgs &args = {}) { Instance().BaseSendMsg(type, args); }
};
