#pragma once
// The enumerations of the table columns, with their member names so cells
// can name a member in any letter case or give its number.
#include "framework/MissionType.h"
#include "refdata/EnumInfo.h"

// Animal of a floor or factory
enum class FactoryType {
    Chicken = 1,
    Cow = 2,
    Sheep = 3,
};

// Kind of item riding a belt
enum class ProductType {
    Egg = 1,
    Milk = 2,
    Wool = 3,
};

// Value a CEO skill changes
enum class CEOSkillType {
    AwayTime = 0,
    AwayProfit = 1,
    UpgradePrice1 = 2,
    UpgradePrice2 = 3,
    Profits = 4,
    FactorTime = 5,
    FloorTime = 6,
};

// Boost timer a boost feeds
enum class BoostType {
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8,
};

// How a shop item is obtained
enum class UnLockType {
    None = 0,
    Gold = 1,
    Task = 2,
    AD = 3,
    Diamond = 4,
};

// Kind of shop item
enum class ItemType {
    TimeWarp = 0,
    Boost = 1,
};

// Scope of a mission
enum class MissionMethod {
    Global = 0,
    Single = 1,
};

// Kind of reward
enum class RewardType {
    Coin = 0,
    Item = 1,
    Diamond = 2,
};

// Currency a research upgrade costs
enum class UpgradeType {
    Common = 0,
    Epic = 1,
};

// Value a research upgrade feeds
enum class ProfitType {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Efficiency = 2,
    Revenue = 3,
    AutoCollectTime = 4,
    BoostTime = 5,
    ResearchCost = 6,
    GoldProduct = 7,
    FreeCash = 8,
};

// What an achievement counts
enum class AchievementType {
    Product = 0,
};

// Kind of gift tip
enum class TipGiftType {
    None = 0,
    Cash = 1,
    GoldProduct = 2,
};

// Screen a guide tip points to
enum class TipGuideType {
    Upgrade = 0,
    Research = 1,
    Achievement = 2,
    Mission = 3,
    Farm = 4,
    Shop = 5,
    GoldItem = 6,
    Spin = 7,
};

// How the guide window shows a tip
enum class TipGuildShowType {
    Sigle = 0,
    Random = 1,
};

// Member tables
template <> struct EnumInfo<FactoryType> {
    static constexpr std::string_view NAME = "FactoryType";
    static constexpr std::array<EnumMember, 3> MEMBERS{{
        {"Chicken", 1},
        {"Cow", 2},
        {"Sheep", 3},
    }};
};
template <> struct EnumInfo<ProductType> {
    static constexpr std::string_view NAME = "ProductType";
    static constexpr std::array<EnumMember, 3> MEMBERS{{
        {"Egg", 1},
        {"Milk", 2},
        {"Wool", 3},
    }};
};
template <> struct EnumInfo<CEOSkillType> {
    static constexpr std::string_view NAME = "CEOSkillType";
    static constexpr std::array<EnumMember, 7> MEMBERS{{
        {"AwayTime", 0},
        {"AwayProfit", 1},
        {"UpgradePrice1", 2},
        {"UpgradePrice2", 3},
        {"Profits", 4},
        {"FactorTime", 5},
        {"FloorTime", 6},
    }};
};
template <> struct EnumInfo<BoostType> {
    static constexpr std::string_view NAME = "BoostType";
    static constexpr std::array<EnumMember, 9> MEMBERS{{
        {"Boost_x2", 0},
        {"Boost_x4", 1},
        {"Boost_x5", 2},
        {"Boost_x10", 3},
        {"Boost_x20", 4},
        {"Boost_x50", 5},
        {"Boost_x100", 6},
        {"Boost_x500", 7},
        {"Boost_x1000", 8},
    }};
};
template <> struct EnumInfo<UnLockType> {
    static constexpr std::string_view NAME = "UnLockType";
    static constexpr std::array<EnumMember, 5> MEMBERS{{
        {"None", 0},
        {"Gold", 1},
        {"Task", 2},
        {"AD", 3},
        {"Diamond", 4},
    }};
};
template <> struct EnumInfo<ItemType> {
    static constexpr std::string_view NAME = "ItemType";
    static constexpr std::array<EnumMember, 2> MEMBERS{{
        {"TimeWarp", 0},
        {"Boost", 1},
    }};
};
template <> struct EnumInfo<MissionType> {
    static constexpr std::string_view NAME = "MissionType";
    static constexpr std::array<EnumMember, 7> MEMBERS{{
        {"Null", 0},
        {"UnlockFactory", 1},
        {"ReachFloor", 2},
        {"ReachFloorAny", 3},
        {"PlayTime", 100},
        {"Earn", 200},
        {"Spend", 300},
    }};
};
template <> struct EnumInfo<MissionMethod> {
    static constexpr std::string_view NAME = "MissionMethod";
    static constexpr std::array<EnumMember, 2> MEMBERS{{
        {"Global", 0},
        {"Single", 1},
    }};
};
template <> struct EnumInfo<RewardType> {
    static constexpr std::string_view NAME = "RewardType";
    static constexpr std::array<EnumMember, 3> MEMBERS{{
        {"Coin", 0},
        {"Item", 1},
        {"Diamond", 2},
    }};
};
template <> struct EnumInfo<UpgradeType> {
    static constexpr std::string_view NAME = "UpgradeType";
    static constexpr std::array<EnumMember, 2> MEMBERS{{
        {"Common", 0},
        {"Epic", 1},
    }};
};
template <> struct EnumInfo<ProfitType> {
    static constexpr std::string_view NAME = "ProfitType";
    static constexpr std::array<EnumMember, 9> MEMBERS{{
        {"ConveyorSpeed", 0},
        {"ProductPrice", 1},
        {"Efficiency", 2},
        {"Revenue", 3},
        {"AutoCollectTime", 4},
        {"BoostTime", 5},
        {"ResearchCost", 6},
        {"GoldProduct", 7},
        {"FreeCash", 8},
    }};
};
template <> struct EnumInfo<AchievementType> {
    static constexpr std::string_view NAME = "AchievementType";
    static constexpr std::array<EnumMember, 1> MEMBERS{{
        {"Product", 0},
    }};
};
template <> struct EnumInfo<TipGiftType> {
    static constexpr std::string_view NAME = "TipGiftType";
    static constexpr std::array<EnumMember, 3> MEMBERS{{
        {"None", 0},
        {"Cash", 1},
        {"GoldProduct", 2},
    }};
};
template <> struct EnumInfo<TipGuideType> {
    static constexpr std::string_view NAME = "TipGuideType";
    static constexpr std::array<EnumMember, 8> MEMBERS{{
        {"Upgrade", 0},
        {"Research", 1},
        {"Achievement", 2},
        {"Mission", 3},
        {"Farm", 4},
        {"Shop", 5},
        {"GoldItem", 6},
        {"Spin", 7},
    }};
};
template <> struct EnumInfo<TipGuildShowType> {
    static constexpr std::string_view NAME = "TipGuildShowType";
    static constexpr std::array<EnumMember, 2> MEMBERS{{
        {"Sigle", 0},
        {"Random", 1},
    }};
};
