// The message catalogue: names both ways, the declared argument kinds, and the
// check at Send that logs a send whose arguments differ (and still delivers it).
#include "framework/Send.h"
#include "framework/SendType.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace {
using K = MsgArg::Kind;
// Types local to this test, passed as arguments to show that an enum or an object pointer is
// classed by its category and the bus needs no knowledge of the type.
enum class Colour { Red };
struct Thing {};
} // namespace

TEST(SendCatalogue, EveryNameParsesBackToItsValueAndNothingElseParses) {
    for (int v = 1; v <= 68; ++v) {
        // Declared inside the loop, so a parse that left it unset could not pass on the result of
        // the previous value.
        SendType parsed{};
        const auto type = static_cast<SendType>(v);
        ASSERT_TRUE(TryParseSendType(SendTypeName(type), parsed)) << v;
        EXPECT_EQ(parsed, type);
    }
    // A failed parse must leave its output alone. Matching is exact: wrong case and a trailing
    // space are refused, and so is "68", although 68 is a valid value.
    SendType untouched = SendType::SaveGame;
    for (const char *name : {"", "goldchange", "GoldChange ", "68", "Nothing"}) {
        EXPECT_FALSE(TryParseSendType(name, untouched)) << name;
    }
    EXPECT_EQ(untouched, SendType::SaveGame);
}

TEST(SendCatalogue, KindsFollowTheMessageLayouts) {
    const struct {
        SendType type;
        std::vector<K> kinds;
    } cases[] = {
        {SendType::GoldChange, {K::Double, K::Double}},
        {SendType::MissionValueAdd, {K::Enum, K::Double, K::Int}},
        {SendType::ProductMoveComplete, {K::Int, K::Text, K::Pointer}},
        {SendType::BoostTime, {K::Enum, K::Int64, K::Float}},
        {SendType::ShowFlyCoin, {K::Enum, K::Vec3, K::Int}},
        {SendType::OfflineTimeGain, {K::Int64}},
        {SendType::OnBoostOn, {K::Bool}},
        {SendType::SaveGame, {}},
        {static_cast<SendType>(69), {}},
    };
    // The kinds are copied into a vector to be compared as a whole, order and length included.
    // Value 69 lies past the last message and yields an empty list, just like SaveGame, which
    // declares no arguments.
    for (const auto &c : cases) {
        const auto kinds = SendTypeArgs(c.type);
        EXPECT_EQ(std::vector<K>(kinds.begin(), kinds.end()), c.kinds) << SendTypeName(c.type);
    }
}

TEST(SendCatalogue, CheckNamesTheFirstArgumentThatDiffers) {
    Thing thing;
    // An empty problem means the arguments fit. Kinds must be equal, with no widening, so 1.0f is
    // refused where a Double is declared. A missing argument counts as Empty, and a surplus one is
    // checked against Empty, which catches both lengths. Only the first difference is named:
    // GoldChange without arguments lacks two, but the text mentions argument 0.
    const struct {
        SendType type;
        MsgArgs args;
        std::string problem;
    } cases[] = {
        {SendType::GoldChange, {1.0, 2.0}, ""},
        {SendType::ProductMoveComplete, {3, "egg", &thing}, ""},
        {SendType::ShowFlyCoin, {Colour::Red, glm::vec3(0.0f), 10}, ""},
        {SendType::SaveGame, {}, ""},
        {SendType::GoldChange, {}, "GoldChange: argument 0 is Empty, expected Double"},
        {SendType::GoldChange, {1.0f, 2.0}, "GoldChange: argument 0 is Float, expected Double"},
        {SendType::FloorEarnCoin, {4, 5}, "FloorEarnCoin: argument 1 is Int, expected Double"},
        {SendType::SaveGame, {true}, "SaveGame: argument 0 is Bool, expected Empty"},
        {SendType::OfflineTimeGain, {int64_t{5}, 6}, "OfflineTimeGain: argument 1 is Int, expected Empty"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CheckSendArgs(c.type, c.args), c.problem);
    }
}

TEST(SendCatalogue, SendLogsAMismatchAndDeliversAllTheSame) {
    int calls = 0;
    Send::RegisterMsg(SendType::FloorEarnCoin,
                      BroadcastCallBack(&calls, 0, [&calls](const MsgArgs &) { ++calls; }));
    // The matching send goes first, so its count of zero errors is taken before the faulty one
    // logs. The final count of two calls shows that the mismatch is reported without holding the
    // message back.
    host::LogCapture log;
    Send::SendMsg(SendType::FloorEarnCoin, {7, 1.5});
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    Send::SendMsg(SendType::FloorEarnCoin, {7});
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Send FloorEarnCoin: argument 1 is Empty, expected Double"));
    EXPECT_EQ(calls, 2);
}
