/*
 * Each enumeration is written as a list macro that applies X to a member name and its number;
 * STACKYARD_ENUM turns the list into the type and the name table that TryParseEnum searches, and
 * the list macro is then undefined. The numbers are explicit, so reordering a list changes no
 * value, but renumbering changes what numeric cells mean and renaming breaks cells that use the
 * old name. RefBase::GetEnum returns 0 for empty or unreadable cells, so member 0, where a list
 * has one, is also the default.
 */
#pragma once
// The enumerations of the table columns, each declared once with its member
// names, so cells can name a member in any letter case or give its number.
#include "framework/EnumCatalogue.h"
#include "framework/MissionType.h"
#include "refdata/EnumInfo.h"

// Animal of a floor or factory
#define STACKYARD_FACTORY_TYPE(X)                                                                            \
    X(Chicken, 1)                                                                                            \
    X(Cow, 2)                                                                                                \
    X(Sheep, 3)
// Example for a FactoryType column: "cow" and "2" both give Cow. "7" is accepted and kept as 7
// although no member has it, so EnumName gives an empty name and EnumText gives "7". "Pig" is
// neither a name nor a number, so GetEnum logs it and returns 0. This list and ProductType start
// at 1, so there 0 names no member and code that switches on the value must expect it; the other
// lists in this header have a member 0.
STACKYARD_ENUM(FactoryType, STACKYARD_FACTORY_TYPE)
#undef STACKYARD_FACTORY_TYPE

// Kind of item riding a belt
#define STACKYARD_PRODUCT_TYPE(X)                                                                            \
    X(Egg, 1)                                                                                                \
    X(Milk, 2)                                                                                               \
    X(Wool, 3)
STACKYARD_ENUM(ProductType, STACKYARD_PRODUCT_TYPE)
#undef STACKYARD_PRODUCT_TYPE

// Value a CEO skill changes
#define STACKYARD_CEO_SKILL_TYPE(X)                                                                          \
    X(AwayTime, 0)                                                                                           \
    X(AwayProfit, 1)                                                                                         \
    X(UpgradePrice1, 2)                                                                                      \
    X(UpgradePrice2, 3)                                                                                      \
    X(Profits, 4)                                                                                            \
    X(FactorTime, 5)                                                                                         \
    X(FloorTime, 6)
STACKYARD_ENUM(CEOSkillType, STACKYARD_CEO_SKILL_TYPE)
#undef STACKYARD_CEO_SKILL_TYPE

// Boost timer a boost feeds
#define STACKYARD_BOOST_TYPE(X)                                                                              \
    X(Boost_x2, 0)                                                                                           \
    X(Boost_x4, 1)                                                                                           \
    X(Boost_x5, 2)                                                                                           \
    X(Boost_x10, 3)                                                                                          \
    X(Boost_x20, 4)                                                                                          \
    X(Boost_x50, 5)                                                                                          \
    X(Boost_x100, 6)                                                                                         \
    X(Boost_x500, 7)                                                                                         \
    X(Boost_x1000, 8)
STACKYARD_ENUM(BoostType, STACKYARD_BOOST_TYPE)
#undef STACKYARD_BOOST_TYPE

// How a shop item is obtained
#define STACKYARD_UN_LOCK_TYPE(X)                                                                            \
    X(None, 0)                                                                                               \
    X(Gold, 1)                                                                                               \
    X(Task, 2)                                                                                               \
    X(AD, 3)                                                                                                 \
    X(Diamond, 4)
STACKYARD_ENUM(UnLockType, STACKYARD_UN_LOCK_TYPE)
#undef STACKYARD_UN_LOCK_TYPE

// Kind of shop item
#define STACKYARD_ITEM_TYPE(X)                                                                               \
    X(TimeWarp, 0)                                                                                           \
    X(Boost, 1)
STACKYARD_ENUM(ItemType, STACKYARD_ITEM_TYPE)
#undef STACKYARD_ITEM_TYPE

// Scope of a mission
#define STACKYARD_MISSION_METHOD(X)                                                                          \
    X(Global, 0)                                                                                             \
    X(Single, 1)
STACKYARD_ENUM(MissionMethod, STACKYARD_MISSION_METHOD)
#undef STACKYARD_MISSION_METHOD

// Kind of reward
#define STACKYARD_REWARD_TYPE(X)                                                                             \
    X(Coin, 0)                                                                                               \
    X(Item, 1)                                                                                               \
    X(Diamond, 2)
STACKYARD_ENUM(RewardType, STACKYARD_REWARD_TYPE)
#undef STACKYARD_REWARD_TYPE

// Currency a research upgrade costs
#define STACKYARD_UPGRADE_TYPE(X)                                                                            \
    X(Common, 0)                                                                                             \
    X(Epic, 1)
STACKYARD_ENUM(UpgradeType, STACKYARD_UPGRADE_TYPE)
#undef STACKYARD_UPGRADE_TYPE

// Value a research upgrade feeds
#define STACKYARD_PROFIT_TYPE(X)                                                                             \
    X(ConveyorSpeed, 0)                                                                                      \
    X(ProductPrice, 1)                                                                                       \
    X(Efficiency, 2)                                                                                         \
    X(Revenue, 3)                                                                                            \
    X(AutoCollectTime, 4)                                                                                    \
    X(BoostTime, 5)                                                                                          \
    X(ResearchCost, 6)                                                                                       \
    X(GoldProduct, 7)                                                                                        \
    X(FreeCash, 8)
STACKYARD_ENUM(ProfitType, STACKYARD_PROFIT_TYPE)
#undef STACKYARD_PROFIT_TYPE

// What an achievement counts
#define STACKYARD_ACHIEVEMENT_TYPE(X) X(Product, 0)
STACKYARD_ENUM(AchievementType, STACKYARD_ACHIEVEMENT_TYPE)
#undef STACKYARD_ACHIEVEMENT_TYPE

// Kind of gift tip
#define STACKYARD_TIP_GIFT_TYPE(X)                                                                           \
    X(None, 0)                                                                                               \
    X(Cash, 1)                                                                                               \
    X(GoldProduct, 2)
STACKYARD_ENUM(TipGiftType, STACKYARD_TIP_GIFT_TYPE)
#undef STACKYARD_TIP_GIFT_TYPE

// Screen a guide tip points to
#define STACKYARD_TIP_GUIDE_TYPE(X)                                                                          \
    X(Upgrade, 0)                                                                                            \
    X(Research, 1)                                                                                           \
    X(Achievement, 2)                                                                                        \
    X(Mission, 3)                                                                                            \
    X(Farm, 4)                                                                                               \
    X(Shop, 5)                                                                                               \
    X(GoldItem, 6)                                                                                           \
    X(Spin, 7)
STACKYARD_ENUM(TipGuideType, STACKYARD_TIP_GUIDE_TYPE)
#undef STACKYARD_TIP_GUIDE_TYPE

// How the guide window shows a tip
#define STACKYARD_TIP_GUILD_SHOW_TYPE(X)                                                                     \
    X(Sigle, 0)                                                                                              \
    X(Random, 1)
STACKYARD_ENUM(TipGuildShowType, STACKYARD_TIP_GUILD_SHOW_TYPE)
#undef STACKYARD_TIP_GUILD_SHOW_TYPE
