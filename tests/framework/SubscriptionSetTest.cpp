// Subscription sets: one table registers in order, one call removes exactly
// what it registered, and a set's death or copy never strands a listener.
#include "framework/SubscriptionSet.h"
#include "framework/Send.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Shared by all owners so that the order of calls across them can be compared; SendBoth empties it
// before and after use.
std::vector<std::string> g_calls;

// The set is declared after the name, so it is destroyed first and its listeners go while the name
// they use is still alive. Handlers are bound to this address, so a listening owner has to stay
// where it is.
struct Owner {
    explicit Owner(std::string ownerName) : name(std::move(ownerName)) {}

    std::string name;
    SubscriptionSet subscriptions;

    void OnGold(const MsgArgs &) { g_calls.push_back(name + ".gold"); }
    void OnDiamond(const MsgArgs &) { g_calls.push_back(name + ".diamond"); }
    void OnGoldAgain(const MsgArgs &) { g_calls.push_back(name + ".gold2"); }

    void Listen() {
        // The table holds member pointers and no object, so one static copy serves all owners;
        // Register supplies the object. The two GoldChange rows are split by another message to
        // show that order holds within one message type.
        static constexpr MsgHandler<Owner> handlers[] = {
            {SendType::GoldChange, &Owner::OnGold},
            {SendType::DiamondChange, &Owner::OnDiamond},
            {SendType::GoldChange, &Owner::OnGoldAgain},
        };
        subscriptions.Register(this, handlers);
    }
};

// Gold goes out before diamond, so gold entries come first in the result whatever the table order.
// The exchange hands the log over and leaves it empty for the next call.
std::vector<std::string> SendBoth() {
    g_calls.clear();
    Send::SendMsg(SendType::GoldChange);
    Send::SendMsg(SendType::DiamondChange);
    return std::exchange(g_calls, {});
}

using Calls = std::vector<std::string>;

} // namespace

TEST(SubscriptionSet, RegistersTheTableInOrderAfterEarlierListeners) {
    Owner first{"a"}, second{"b"};
    first.Listen();
    second.Listen();
    EXPECT_EQ(first.subscriptions.Count(), 3u);
    // Each message runs the listeners of a, registered first, before those of b, and within one
    // owner they follow the table: gold, then gold2.
    EXPECT_EQ(SendBoth(), (Calls{"a.gold", "a.gold2", "b.gold", "b.gold2", "a.diamond", "b.diamond"}));
    first.subscriptions.Clear();
    second.subscriptions.Clear();
}

TEST(SubscriptionSet, ClearRemovesExactlyItsOwnListeners) {
    Owner owner{"a"}, other{"b"};
    owner.Listen();
    other.Listen();
    // The same owner's listener registered by hand is not the set's to remove.
    Send::RegisterMsg(SendType::FloorUnlock, {&owner, &Owner::OnGold});
    owner.subscriptions.Clear();
    EXPECT_EQ(owner.subscriptions.Count(), 0u);
    EXPECT_EQ(SendBoth(), (Calls{"b.gold", "b.gold2", "b.diamond"}));
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::FloorUnlock), 1u);
    // The set does not know this listener, so it is taken back by hand before the owner leaves
    // scope; otherwise the bus would keep a pointer to a dead object.
    Send::UnregisterMsg(SendType::FloorUnlock, {&owner, &Owner::OnGold});
    other.subscriptions.Clear();
    owner.subscriptions.Clear(); // clearing an empty set changes nothing
    EXPECT_TRUE(SendBoth().empty());
}

TEST(SubscriptionSet, RegisteringTwiceKeepsEachListenerOnceAndItsPlace) {
    Owner owner{"a"}, later{"b"};
    owner.Listen();
    later.Listen();
    // Repeating the registration must neither add duplicates nor move a's handlers behind those of
    // b.
    owner.Listen();
    EXPECT_EQ(owner.subscriptions.Count(), 3u);
    EXPECT_EQ(SendBoth(), (Calls{"a.gold", "a.gold2", "b.gold", "b.gold2", "a.diamond", "b.diamond"}));
    // A single Clear is enough after two Listen calls, because registrations are not counted.
    owner.subscriptions.Clear();
    EXPECT_EQ(SendBoth(), (Calls{"b.gold", "b.gold2", "b.diamond"}));
    later.subscriptions.Clear();
}

TEST(SubscriptionSet, DyingSetUnregistersAndACopyOwnsNothing) {
    {
        Owner owner{"a"};
        owner.Listen();
        {
            SubscriptionSet copy = owner.subscriptions;
            EXPECT_EQ(copy.Count(), 0u);
        } // the copy dies holding nothing: the original's listeners stay
        EXPECT_EQ(SendBoth(), (Calls{"a.gold", "a.gold2", "a.diamond"}));
    }
    // The owner died at the brace above without calling Clear, so only its set's destructor can
    // have removed these listeners.
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 0u);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::DiamondChange), 0u);
}

// The handler removes the very listener that is being called, so the dispatch must survive its
// list changing underneath it.
TEST(SubscriptionSet, AHandlerMayClearItsOwnSetDuringTheDispatch) {
    struct SelfClearing {
        SubscriptionSet subscriptions;
        int calls = 0;
        void OnGold(const MsgArgs &) {
            ++calls;
            subscriptions.Clear();
        }
    } owner;
    owner.subscriptions.Register(&owner, {{SendType::GoldChange, &SelfClearing::OnGold}});
    Send::SendMsg(SendType::GoldChange);
    Send::SendMsg(SendType::GoldChange);
    // The first send runs the handler, which unregisters itself; the second finds nobody, so the
    // count stays at 1.
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::GoldChange), 0u);
}
