#pragma once
// A bus listener: a method of an object, or a callable with an owner and a tag.
// Two callbacks are equal when they call the same method on the same object
// (or have the same owner and tag), so a handler registered twice is kept once
// and a freshly made callback unregisters it. Copying one never allocates.
#include "framework/MsgArgs.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

class BroadcastCallBack {
public:
    BroadcastCallBack() = default;

    // A method of an object: BroadcastCallBack(this, &FactoryMgr::OnSaveGame).
    template <class T> BroadcastCallBack(T *target, void (T::*method)(const MsgArgs &)) : m_target(target) {
        using Method = void (T::*)(const MsgArgs &);
        static_assert(sizeof(Method) <= sizeof(m_method));
        std::memcpy(m_method.data(), &method, sizeof(method));
        m_invoke = [](const BroadcastCallBack &self, const MsgArgs &args) {
            Method m;
            std::memcpy(&m, self.m_method.data(), sizeof(m));
            (static_cast<T *>(const_cast<void *>(self.m_target))->*m)(args);
        };
    }
    // A callable identified by an owner and a tag (lambdas of windows and tests).
    BroadcastCallBack(const void *owner, int tag, std::function<void(const MsgArgs &)> fn)
        : m_target(owner), m_fn(std::make_shared<std::function<void(const MsgArgs &)>>(std::move(fn))) {
        std::memcpy(m_method.data(), &tag, sizeof(tag));
        m_method.back() = 1; // never equal to a method callback
        m_invoke = [](const BroadcastCallBack &self, const MsgArgs &args) { (*self.m_fn)(args); };
    }

    void operator()(const MsgArgs &args) const { m_invoke(*this, args); }
    bool operator==(const BroadcastCallBack &other) const {
        return m_target == other.m_target && m_method == other.m_method;
    }
    explicit operator bool() const { return m_invoke != nullptr; }

private:
    const void *m_target = nullptr;
    std::array<unsigned char, 17> m_method{};
    void (*m_invoke)(const BroadcastCallBack &, const MsgArgs &) = nullptr;
    std::shared_ptr<std::function<void(const MsgArgs &)>> m_fn;
};
