#pragma once
// The game's message bus. Managers register for life, windows while open.
// Where asserts are on (every build of this project), each send first checks
// its arguments against the kinds its SendType declares and logs an error
// naming the first that differs; the message is delivered all the same.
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
    static void SendMsg(SendType type, const MsgArgs &args = {}) {
#ifndef NDEBUG
        CheckArgs(type, args);
#endif
        Instance().BaseSendMsg(type, args);
    }

private:
    static void CheckArgs(SendType type, const MsgArgs &args);
};
