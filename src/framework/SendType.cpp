/*
 * Turns the message list into a compile-time table and answers lookups from it. Find goes from a
 * type to its row by arithmetic, while parsing a name scans the rows. CheckSendArgs takes the
 * declared kinds through SendTypeArgs and stops at the first position that differs.
 */
#include "framework/SendType.h"

#include <array>
#include <cstdio>
#include <initializer_list>

namespace {

struct SendTypeInfo {
    SendType type;
    const char *name;
    // Only the first `count` slots hold declared kinds; the rest are filler.
    std::array<MsgArg::Kind, MsgArgs::MAX> kinds;
    size_t count;
};

constexpr SendTypeInfo Info(SendType type, const char *name, std::initializer_list<MsgArg::Kind> kinds) {
    SendTypeInfo info{type, name, {}, 0};
    for (MsgArg::Kind k : kinds) {
        // TABLE is constexpr, so a row with more kinds than MsgArgs::MAX fails to compile here.
        info.kinds[info.count++] = k;
    }
    return info;
}

namespace kinds {
using enum MsgArg::Kind;
constexpr SendTypeInfo TABLE[] = {
#define STACKYARD_SEND_TYPE_INFO(name, number, ...) Info(SendType::name, #name, {__VA_ARGS__}),
    STACKYARD_SEND_TYPES(STACKYARD_SEND_TYPE_INFO)
#undef STACKYARD_SEND_TYPE_INFO
};
} // namespace kinds

// The list runs 1, 2, 3 ... without gaps, so a value is its row plus one.
constexpr bool Dense() {
    for (size_t i = 0; i < std::size(kinds::TABLE); ++i) {
        if (static_cast<size_t>(kinds::TABLE[i].type) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(Dense(), "SendType numbers run from 1 without gaps");

const SendTypeInfo *Find(SendType type) {
    // A type of 0 wraps to a huge row and negative values convert to huge ones, so the single
    // bound check below rejects both ends. GoldChange, 6, is row 5.
    const auto row = static_cast<size_t>(type) - 1;
    return row < std::size(kinds::TABLE) ? &kinds::TABLE[row] : nullptr;
}

} // namespace

const char *SendTypeName(SendType type) {
    if (const SendTypeInfo *info = Find(type)) {
        return info->name;
    }
    // Outside the list: its number, in a buffer that lives until the next such call.
    static char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(type));
    return number;
}

bool TryParseSendType(std::string_view name, SendType &out) {
    for (const SendTypeInfo &info : kinds::TABLE) {
        if (name == info.name) {
            out = info.type;
            return true;
        }
    }
    // `out` is left untouched when no name matches.
    return false;
}

std::span<const MsgArg::Kind> SendTypeArgs(SendType type) {
    const SendTypeInfo *info = Find(type);
    return info != nullptr ? std::span<const MsgArg::Kind>(info->kinds.data(), info->count)
                           : std::span<const MsgArg::Kind>();
}

std::string CheckSendArgs(SendType type, const MsgArgs &args) {
    const std::span<const MsgArg::Kind> expected = SendTypeArgs(type);
    // Going to the longer of the two lengths also catches surplus arguments: TimeUpdate sent with
    // an Int has n = 1, wants Empty at position 0 and gets Int.
    const size_t n = std::max(expected.size(), args.Count());
    for (size_t i = 0; i < n; ++i) {
        const MsgArg::Kind want = i < expected.size() ? expected[i] : MsgArg::Kind::Empty;
        const MsgArg::Kind got = args[i].GetKind();
        if (got != want) {
            return std::string(SendTypeName(type)) + ": argument " + std::to_string(i) + " is " +
                   MsgArg::KindName(got) + ", expected " + MsgArg::KindName(want);
        }
    }
    return {};
}
