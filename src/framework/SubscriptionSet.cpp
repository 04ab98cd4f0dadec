/*
 * Remembers which listeners an owner put on the message bus, so that Clear can take off exactly
 * those.
 */
#include "framework/SubscriptionSet.h"

#include "framework/Send.h"

#include <algorithm>

void SubscriptionSet::Add(SendType type, const BroadcastCallBack &callback) {
    // One entry per pair means Clear unregisters each pair once.
    if (!Holds(type, callback)) {
        m_entries.push_back({type, callback});
    }
    Send::RegisterMsg(type, callback);
}

bool SubscriptionSet::Holds(SendType type, const BroadcastCallBack &callback) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry &e) { return e.type == type && e.callback == callback; });
}

void SubscriptionSet::Clear() {
    // Taken out first: a handler unregistered here may own (and clear) the set again.
    std::vector<Entry> entries;
    // A nested Clear then finds an empty set, and the loop walks a list that no handler can
    // change.
    entries.swap(m_entries);
    for (const Entry &e : entries) {
        Send::UnregisterMsg(e.type, e.callback);
    }
}
