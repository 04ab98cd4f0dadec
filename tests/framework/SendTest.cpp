// The message bus: order, duplicates, changes during a dispatch, nesting, failures.
#include "framework/Send.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by Listener and Acting, so the order between different listeners can be checked. Tests
// compare the whole list, so it has to be empty when one starts.
std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    int calls = 0;
    void OnMsg(const MsgArgs &) {
        ++calls;
        g_calls.push_back(name);
    }
    // Builds a new callback on every call, and unregistering with a second one still works.
    // Callbacks are therefore matched by object and method, not by instance.
    BroadcastCallBack Callback() { return BroadcastCallBack(this, &Listener::OnMsg); }
};

// A listener that runs an action inside its handler.
BroadcastCallBack Acting(const void *owner, std::string name, std::function<void()> action) {
    return BroadcastCallBack(owner, 0, [name, action](const MsgArgs &) {
        g_calls.push_back(name);
        action();
    });
}

// Most tests here send this type without its declared arguments. That is only logged, and delivery
// is what they check.
constexpr SendType T = SendType::GoldChange;

} // namespace

TEST(Send, CallsListenersInRegistrationOrderAndReRegisteringMovesToTheEnd) {
    Listener a{"a"}, b{"b"}, c{"c"};
    for (Listener *l : {&a, &b, &c}) {
        Send::RegisterMsg(T, l->Callback());
    }
    Send::SendMsg(T);
    // Removing a and adding it again puts it behind c, so the second message runs b, c, a.
    // Listeners that depend on order lose their place when they register anew.
    Send::UnregisterMsg(T, a.Callback());
    Send::RegisterMsg(T, a.Callback());
    Send::SendMsg(T);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c", "b", "c", "a"}));
}

TEST(Send, SameHandlerOfSameObjectRegisteredTwiceIsCalledOnce) {
    Listener a{"a"}, b{"b"};
    Send::RegisterMsg(T, a.Callback());
    Send::RegisterMsg(T, a.Callback());
    Send::RegisterMsg(T, b.Callback()); // same method, another object: its own listener
    Send::SendMsg(T);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(T), 2u);
}

TEST(Send, UnregisteringWhatWasNeverRegisteredChangesNothing) {
    Listener a{"a"}, stranger{"s"};
    Send::UnregisterMsg(SendType::DiamondChange, a.Callback()); // type never registered
    Send::RegisterMsg(T, a.Callback());
    // Same method but another object, so nothing matches and a stays registered.
    Send::UnregisterMsg(T, stranger.Callback());
    Send::SendMsg(T);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::DiamondChange), 0u);
}

TEST(Send, TypesWithNoListenersReachNobody) {
    Listener a{"a"};
    Send::SendMsg(SendType::BoostTime); // never registered
    Send::RegisterMsg(T, a.Callback());
    Send::UnregisterMsg(T, a.Callback());
    Send::SendMsg(T); // emptied list
    EXPECT_EQ(a.calls, 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST(Send, ListenerAddedDuringADispatchFirstHearsTheNextMessage) {
    Listener late{"late"};
    int owner = 0;
    // The adder also runs on the second message and registers late once more. By then late is
    // already listed, so the repeat is ignored and it is called once.
    Send::RegisterMsg(T, Acting(&owner, "adder", [&] { Send::RegisterMsg(T, late.Callback()); }));
    Send::SendMsg(T);
    EXPECT_EQ(late.calls, 0);
    Send::SendMsg(T);
    EXPECT_EQ(late.calls, 1);
}

// A dispatch goes through the listeners as they stood when it began. An object that unregisters
// from inside a handler can still be called until that dispatch ends, so it must stay alive until
// then.
TEST(Send, ListenerRemovedDuringADispatchIsStillCalledThisTimeOnly) {
    Listener later{"later"};
    int owner = 0;
    Send::RegisterMsg(T, Acting(&owner, "remover", [&] { Send::UnregisterMsg(T, later.Callback()); }));
    Send::RegisterMsg(T, later.Callback());
    Send::SendMsg(T);
    EXPECT_EQ(later.calls, 1);
    Send::SendMsg(T);
    EXPECT_EQ(later.calls, 1);
}

TEST(Send, NestedSendsAreDeliveredAtOnceAndTheOuterDispatchCarriesOn) {
    // Several nesting levels reached for the first time, each with listeners after the nested send.
    int o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    Send::RegisterMsg(SendType::GoldChange,
                      Acting(&o1, "gold", [] { Send::SendMsg(SendType::DiamondChange); }));
    Send::RegisterMsg(SendType::GoldChange, Acting(&o2, "gold-after", [] {}));
    Send::RegisterMsg(SendType::DiamondChange,
                      Acting(&o3, "diamond", [] { Send::SendMsg(SendType::FactoryCoinChange); }));
    Send::RegisterMsg(SendType::DiamondChange, Acting(&o4, "diamond-after", [] {}));
    Listener coin{"coin"}, coinAfter{"coin-after"};
    Send::RegisterMsg(SendType::FactoryCoinChange, coin.Callback());
    Send::RegisterMsg(SendType::FactoryCoinChange, coinAfter.Callback());
    // Each nested message is finished before its sender's handler returns. Gold sends diamond,
    // which sends coin; both coin listeners run, then the rest of the diamond listeners, then the
    // rest of the gold ones. An implementation that reused one working list for all levels would
    // lose the "-after" entries.
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"gold", "diamond", "coin", "coin-after", "diamond-after",
                                                 "gold-after"}));
}

TEST(Send, AFailingListenerAbortsTheRestAndReachesTheSender) {
    int owner = 0;
    Listener before{"before"}, after{"after"};
    Send::RegisterMsg(T, before.Callback());
    Send::RegisterMsg(T, Acting(&owner, "thrower", [] { throw std::runtime_error("boom"); }));
    Send::RegisterMsg(T, after.Callback());
    EXPECT_THROW(Send::SendMsg(T), std::runtime_error);
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(after.calls, 0);
    // The bus is intact afterwards.
    Send::UnregisterMsg(T, BroadcastCallBack(&owner, 0, [](const MsgArgs &) {}));
    Send::SendMsg(T);
    EXPECT_EQ(before.calls, 2);
    EXPECT_EQ(after.calls, 1);
}

TEST(Send, ArgumentsArriveWithTheirExactTypes) {
    int owner = 0;
    struct Seen {
        bool b = false;
        int i = 0;
        double d = 0;
        int64_t l = 0;
        // 99 is no plausible count, so a handler that never ran cannot pass for one that saw no
        // arguments.
        size_t count = 99;
    } seen;
    // The numbers 1 and 2 keep two handlers of the same owner apart. Each argument is read only
    // after its kind is checked, and -1 is recorded for a wrong kind, so a changed type shows up
    // as a wrong value.
    Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack(&owner, 1, [&](const MsgArgs &args) {
                          seen.count = args.Count();
                          seen.l = args[0].Is(MsgArg::Kind::Int64) ? args[0].AsInt64() : -1;
                      }));
    Send::RegisterMsg(SendType::SpeedBoostOpen, BroadcastCallBack(&owner, 2, [&](const MsgArgs &args) {
                          seen.b = args[0].Is(MsgArg::Kind::Bool) && args[0].AsBool();
                          seen.i = args[1].Is(MsgArg::Kind::Int) ? args[1].AsInt() : -1;
                          seen.d = args[2].Is(MsgArg::Kind::Double) ? args[2].AsDouble() : -1;
                      }));
    // Five billion does not fit in 32 bits, so narrowing it to int on the way would change the
    // value. The kind follows the C++ type at the call: the braces make an Int64, and below true,
    // 3 and 2.5 become Bool, Int and Double.
    Send::SendMsg(SendType::OfflineTimeGain, {int64_t{5'000'000'000}});
    Send::SendMsg(SendType::SpeedBoostOpen, {true, 3, 2.5});
    EXPECT_EQ(seen.count, 1u);
    EXPECT_EQ(seen.l, 5'000'000'000);
    EXPECT_TRUE(seen.b);
    EXPECT_EQ(seen.i, 3);
    EXPECT_EQ(seen.d, 2.5);
}

TEST(SendType, EveryValueFrom1To68HasItsName) {
    EXPECT_STREQ(SendTypeName(SendType::TimeUpdate), "TimeUpdate");
    EXPECT_STREQ(SendTypeName(SendType::SaveGame), "SaveGame");
    EXPECT_EQ(static_cast<int>(SendType::SaveGame), 44);
    EXPECT_STREQ(SendTypeName(SendType::OnBoostOn), "OnBoostOn");
    EXPECT_EQ(static_cast<int>(SendType::OnBoostOn), 68);
    for (int v = 1; v <= 68; ++v) {
        std::string name = SendTypeName(static_cast<SendType>(v));
        // A value without a name is printed as its number, as 69 is below, so a leading digit
        // means an entry has no name. The cast is needed because isdigit is undefined for negative
        // char values.
        EXPECT_FALSE(name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) << v;
    }
    EXPECT_STREQ(SendTypeName(static_cast<SendType>(69)), "69");
}
