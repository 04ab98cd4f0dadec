/*
 * Keeps the message list as one macro that applies a caller's macro X to each row, so the
 * enumeration here and the lookup table in SendType.cpp cannot drift apart. A row's name becomes
 * both the enumerator and its text, its number the enumerator's value, and its kinds the argument
 * positions that CheckSendArgs compares. The kinds are checked while the program runs, not by the
 * compiler: after changing a row's kinds, senders with the old arguments still build and are
 * reported only when they send. Handlers that read those arguments by position have to be changed
 * along with the row.
 */
#pragma once
// Every message type of the game's bus, declared once: its name, its fixed
// number and the kinds of its arguments by position (Empty, Bool, Int, Int64,
// Float, Double, Vec3, Text, Enum, Pointer: MsgArg::Kind). The enumeration,
// the name lookup and the argument check at Send all come from this list;
// a type with no kinds carries no arguments.
#include "framework/MsgArgs.h"

#include <span>
#include <string>
#include <string_view>

// X(name, number, kinds...)
#define STACKYARD_SEND_TYPES(X)                                                                              \
    X(TimeUpdate, 1)                                                                                         \
    X(LoadingProgress, 2, Float)                                                                             \
    X(SignChane, 3)                                                                                          \
    X(GradeChange, 4)                                                                                        \
    X(ExpChange, 5)                                                                                          \
    X(GoldChange, 6, Double, Double)                                                                         \
    X(ScoreChange, 7)                                                                                        \
    X(RoleChange, 8)                                                                                         \
    X(SignDayChange, 9)                                                                                      \
    X(TryUnLockItem, 10)                                                                                     \
    X(UnLockItemSuccess, 11, Enum)                                                                           \
    X(UseItemChange, 12, Int)                                                                                \
    X(TaskComplete, 13)                                                                                      \
    X(TaskValueChange, 14)                                                                                   \
    X(ProductProgressChange, 15)                                                                             \
    X(FactoryChange, 16)                                                                                     \
    X(FloorEarnCoin, 17, Int, Double)                                                                        \
    X(DiamondChange, 18)                                                                                     \
    X(TrySetTotalSecondIncome, 19)                                                                           \
    X(MissionValueAdd, 20, Enum, Double, Int)                                                                \
    X(FloorUnlock, 21)                                                                                       \
    X(FloorUpgrade, 22, Int, Int)                                                                            \
    X(ProductMoveComplete, 23, Int, Text, Pointer)                                                           \
    X(ShowRate, 24, Int, Int)                                                                                \
    X(CheckUnlockTimeChange, 25)                                                                             \
    X(FactoryCoinChange, 26, Int)                                                                            \
    X(ProductInfoChange, 27, Int)                                                                            \
    X(CameraToLastLockFloor, 28)                                                                             \
    X(CEOUpgrade, 29)                                                                                        \
    X(TotalBoostMulChange, 30)                                                                               \
    X(BoostBackpackChange, 31)                                                                               \
    X(BoostTime, 32, Enum, Int64, Float)                                                                     \
    X(ShowTopClose, 33, Text)                                                                                \
    X(ShowFlyCoin, 34, Enum, Vec3, Int)                                                                      \
    X(MissionComplete, 35, Int)                                                                              \
    X(MissionValueChange, 36)                                                                                \
    X(MissionTip, 37)                                                                                        \
    X(FactoryCoinCollect, 38)                                                                                \
    X(OpenAutoCollect, 39)                                                                                   \
    X(OpenBoost, 40)                                                                                         \
    X(AutoCollectOpen, 41, Bool)                                                                             \
    X(SpeedBoostOpen, 42, Bool)                                                                              \
    X(OfflineTimeGain, 43, Int64)                                                                            \
    X(SaveGame, 44)                                                                                          \
    X(ShowFlyReward, 45)                                                                                     \
    X(HideFlyReward, 46)                                                                                     \
    X(HidePortal, 47)                                                                                        \
    X(RefreshNewWorld, 48)                                                                                   \
    X(WorldChange, 49, Int)                                                                                  \
    X(ShowPortal, 50)                                                                                        \
    X(HideTopPanel, 51)                                                                                      \
    X(ShowTopPanel, 52)                                                                                      \
    X(CameraClosetChange, 53)                                                                                \
    X(NextFactory, 54)                                                                                       \
    X(PreFactory, 55)                                                                                        \
    X(ShowNewFloor, 56, Pointer)                                                                             \
    X(RefreshFloorView, 57)                                                                                  \
    X(UnlockFloorSuccess, 58, Int, Enum)                                                                     \
    X(UnlockAllView, 59)                                                                                     \
    X(FloorPrestigeUpgrade, 60)                                                                              \
    X(ResearchRefresh, 61)                                                                                   \
    X(AchievementProfitChange, 62)                                                                           \
    X(AchievementCanComplete, 63)                                                                            \
    X(AddAchievement, 64, Enum, Int, Int)                                                                    \
    X(ShowTip, 65, Pointer)                                                                                  \
    X(FreshIncome, 66)                                                                                       \
    X(GetCoin, 67, Vec3, Vec3)                                                                               \
    X(OnBoostOn, 68, Bool)

// The values are tied to the order of the rows: Find in SendType.cpp takes the value minus one as
// the table row, and a static_assert there stops the build when a number is skipped, repeated or
// out of order. A new message therefore goes at the end with the next number, 69 after OnBoostOn,
// and removing a row from the middle means renumbering those after it. No enumerator is 0, so a
// zero-initialised SendType names no message; SendTypeName gives "0" for it and SendTypeArgs an
// empty span. The same lookups accept other values cast from an integer.
enum class SendType {
// Uses the name and number and drops the kinds, which the variadic tail takes in: X(GoldChange, 6,
// Double, Double) becomes "GoldChange = 6,". Because the kinds vanish here, bare words such as
// Double need no meaning in this header; they are resolved only in SendType.cpp, where a using
// enum brings MsgArg::Kind into scope. The tail may also be empty, as in X(TimeUpdate, 1), so rows
// without arguments need no placeholder. The comma that each row leaves behind is allowed after
// the last enumerator too, which is why the final row needs no special form.
#define STACKYARD_SEND_TYPE_VALUE(name, number, ...) name = number,
    // The helper macro has to be defined before this expansion and is dropped right after it, so
    // including files do not see it; the list macro stays defined because SendType.cpp expands it
    // again. A repeated name fails here as a redefined enumerator, but a repeated number is legal
    // in an enum and is caught only by Dense: were RoleChange also 7, row index 7 would hold 7
    // where 8 is expected. When adding a row, give the previous last row a trailing backslash. A
    // "//" comment inside the list would swallow the rows after it, since the lines are joined
    // first.
    STACKYARD_SEND_TYPES(STACKYARD_SEND_TYPE_VALUE)
#undef STACKYARD_SEND_TYPE_VALUE
};

// The type's name ("GoldChange"), or its number as text for a value outside the list.
const char *SendTypeName(SendType type);
// The type named exactly `name`; false for a name outside the list.
bool TryParseSendType(std::string_view name, SendType &out);
// The argument kinds the type carries (empty for a value outside the list).
std::span<const MsgArg::Kind> SendTypeArgs(SendType type);
// Empty when `args` carry exactly the type's kinds; else what differs, for the log
// ("GoldChange: argument 1 is Empty, expected Double").
std::string CheckSendArgs(SendType type, const MsgArgs &args);
