#pragma once
// SubscriptionSet: the bus listeners of one owner, registered from one table in
// one call and removed, exactly those, in one call or when the set dies.
//
//     static constexpr MsgHandler<FactoryMgr> handlers[] = {
//         {SendType::SaveGame, &FactoryMgr::OnSaveGame},
//         {SendType::OpenBoost, &FactoryMgr::OnOpenBoost},
//     };
//     subscriptions.Register(this, handlers);
//     ...
//     subscriptions.Clear();
//
// Pairs are registered in table order, so the owner's place among the other
// listeners of a message is the order its table gives. A set is not copied:
// a copy of its owner starts with no listeners of its own.
#include "framework/BroadcastCallBack.h"
#include "framework/MsgArgs.h"
#include "framework/SendType.h"

#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

// One (message, handler) pair of a table: a method of the owner's class.
template <class T> struct MsgHandler {
    SendType type;
    void (T::*handler)(const MsgArgs &);
};

class SubscriptionSet {
public:
    SubscriptionSet() = default;
    SubscriptionSet(const SubscriptionSet &) {}
    SubscriptionSet &operator=(const SubscriptionSet &) { return *this; }
    ~SubscriptionSet() { Clear(); }

    // Registering: each pair in order; a pair the set already holds is kept once.
    template <class T>
    void Register(T *owner, std::initializer_list<std::type_identity_t<MsgHandler<T>>> table) {
        Register(owner, std::span<const MsgHandler<T>>(table.begin(), table.size()));
    }
    template <class T> void Register(T *owner, std::type_identity_t<std::span<const MsgHandler<T>>> table) {
        for (const MsgHandler<T> &entry : table) {
            Add(entry.type, BroadcastCallBack(owner, entry.handler));
        }
    }
    void Add(SendType type, const BroadcastCallBack &callback);

    // Removing: every listener the set registered, and nothing else.
    void Clear();

    size_t Count() const { return m_entries.size(); }
    bool Holds(SendType type, const BroadcastCallBack &callback) const;

private:
    struct Entry {
        SendType type;
        BroadcastCallBack callback;
    };
    std::vector<Entry> m_entries;
};
