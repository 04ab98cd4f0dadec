#pragma once
// Records every message of the watched types, in order, while it lives; it
// unregisters when it goes, so a test leaves no listener behind.
#include "framework/Send.h"
#include "framework/SubscriptionSet.h"

#include <initializer_list>
#include <vector>

namespace testkit {

struct Message {
    SendType type;
    MsgArgs args; // texts point at the sender's strings: read them during the test step that sent them
};

class BusRecorder {
public:
    explicit BusRecorder(std::initializer_list<SendType> types) {
        for (SendType t : types) {
            m_subscriptions.Add(t, BroadcastCallBack(this, static_cast<int>(t), [this, t](const MsgArgs &a) {
                                    messages.push_back({t, a});
                                }));
        }
    }
    BusRecorder(const BusRecorder &) = delete;
    BusRecorder &operator=(const BusRecorder &) = delete;

    // How many of the type were heard.
    size_t Count(SendType t) const {
        size_t n = 0;
        for (const Message &m : messages) {
            n += m.type == t;
        }
        return n;
    }
    // The latest of the type, or null.
    const Message *Last(SendType t) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->type == t) {
                return &*it;
            }
        }
        return nullptr;
    }
    // Every one of the type, in order.
    std::vector<Message> Of(SendType t) const {
        std::vector<Message> out;
        for (const Message &m : messages) {
            if (m.type == t) {
                out.push_back(m);
            }
        }
        return out;
    }
    void Clear() { messages.clear(); }

    std::vector<Message> messages;

private:
    SubscriptionSet m_subscriptions;
};

} // namespace testkit
