#pragma once
// A synchronous bus over a key type: listeners are called in registration
// order, on a copy of the list taken when the send starts (so a listener added
// during a dispatch first hears the next message, and one removed is still
// called if it had not been reached). Sends may nest. Nothing is caught.
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

template <class T, class K> class BaseSend : public Singleton<K> {
public:
    void BaseRegisterMsg(T type, const BroadcastCallBack &callback) {
        auto &list = broadcastTable[type];
        if (std::find(list.begin(), list.end(), callback) == list.end()) {
            list.push_back(callback);
        }
    }

    void BaseUnregisterMsg(T type, const BroadcastCallBack &callback) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) {
            return;
        }
        auto &list = it->second;
        auto found = std::find(list.begin(), list.end(), callback);
        if (found != list.end()) {
            list.erase(found); // an emptied list stays in the map
        }
    }

    void BaseSendMsg(T type, const MsgArgs &args) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) {
            return;
        }
        // One reusable copy per nesting depth: no allocation once warm. A deque, so
        // a nested send that adds a depth never moves the copies of the outer sends.
        if (m_depth == m_copies.size()) {
            m_copies.emplace_back();
        }
        std::vector<BroadcastCallBack> &copy = m_copies[m_depth];
        copy.assign(it->second.begin(), it->second.end());
        ++m_depth;
        struct DepthGuard {
            size_t &depth;
            std::vector<BroadcastCallBack> &copy;
            ~DepthGuard() {
                copy.clear();
                --depth;
            }
        } guard{m_depth, copy};
        for (size_t i = 0; i < copy.size(); ++i) {
            copy[i](args);
        }
    }

    size_t ListenerCount(T type) const {
        auto it = broadcastTable.find(type);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

protected:
    std::map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
    std::deque<std::vector<BroadcastCallBack>> m_copies;
    size_t m_depth = 0;
};
