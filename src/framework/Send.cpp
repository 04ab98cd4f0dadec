#include "framework/Send.h"

#include "host/Log.h"

void Send::CheckArgs(SendType type, const MsgArgs &args) {
    const std::string problem = CheckSendArgs(type, args); // no text built when they match
    if (!problem.empty()) {
        host::Log::Error("Send " + problem);
    }
}
