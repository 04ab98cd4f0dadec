// One declaration per enumeration: the enum's numbers and its member table come
// from the same list, so names and numbers convert both ways for every member.
#include "framework/EnumCatalogue.h"
#include "refdata/EnumInfo.h"
#include "refdata/RefEnums.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#define STACKYARD_SAMPLE(X) X(Low, -2) X(Zero, 0) X(Gap, 7) X(High, 300)
STACKYARD_ENUM(Sample, STACKYARD_SAMPLE)
#undef STACKYARD_SAMPLE

namespace {

// Every member's name parses back to its value (in any letter case and as its
// number), names are unique, and the value names the member.
template <class E> void ExpectRoundTrips() {
    std::set<std::string_view> names;
    for (const EnumMember &m : EnumInfo<E>::MEMBERS) {
        EXPECT_TRUE(names.insert(m.name).second) << EnumInfo<E>::NAME << " repeats " << m.name;
        EXPECT_EQ(EnumName(static_cast<E>(m.value)), m.name);
        std::string upper(m.name);
        for (char &c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        for (const std::string &text : {std::string(m.name), upper, std::to_string(m.value)}) {
            E parsed{};
            ASSERT_TRUE(TryParseEnum(text, parsed)) << EnumInfo<E>::NAME << " " << text;
            EXPECT_EQ(static_cast<int32_t>(parsed), m.value) << text;
        }
    }
}

} // namespace

TEST(EnumCatalogue, DeclarationGivesTheNumbersAndTheTableInOrder) {
    EXPECT_EQ(static_cast<int>(Sample::Low), -2);
    EXPECT_EQ(static_cast<int>(Sample::Gap), 7);
    EXPECT_EQ(static_cast<int>(Sample::High), 300);
    EXPECT_EQ(EnumInfo<Sample>::NAME, "Sample");
    ASSERT_EQ(EnumInfo<Sample>::MEMBERS.size(), 4u);
    EXPECT_EQ(EnumInfo<Sample>::MEMBERS[2].name, "Gap");
    EXPECT_EQ(EnumText(Sample::Zero), "Zero");
    EXPECT_EQ(EnumText(static_cast<Sample>(5)), "5");
    Sample s = Sample::Zero;
    EXPECT_FALSE(TryParseEnum("Gapp", s));
    EXPECT_EQ(s, Sample::Zero);
}

TEST(EnumCatalogue, EveryTableEnumerationRoundTrips) {
    ExpectRoundTrips<Sample>();
    ExpectRoundTrips<FactoryType>();
    ExpectRoundTrips<ProductType>();
    ExpectRoundTrips<CEOSkillType>();
    ExpectRoundTrips<BoostType>();
    ExpectRoundTrips<UnLockType>();
    ExpectRoundTrips<ItemType>();
    ExpectRoundTrips<MissionType>();
    ExpectRoundTrips<MissionMethod>();
    ExpectRoundTrips<RewardType>();
    ExpectRoundTrips<UpgradeType>();
    ExpectRoundTrips<ProfitType>();
    ExpectRoundTrips<AchievementType>();
    ExpectRoundTrips<TipGiftType>();
    ExpectRoundTrips<TipGuideType>();
    ExpectRoundTrips<TipGuildShowType>();
}

TEST(EnumCatalogue, ShippedNumbersStayPut) {
    // Tables and store keys hold these numbers and names.
    EXPECT_EQ(static_cast<int>(MissionType::Spend), 300);
    EXPECT_EQ(static_cast<int>(BoostType::Boost_x1000), 8);
    EXPECT_EQ(static_cast<int>(CEOSkillType::FloorTime), 6);
    EXPECT_EQ(static_cast<int>(ProfitType::FreeCash), 8);
    EXPECT_EQ(static_cast<int>(FactoryType::Sheep), 3);
    EXPECT_EQ(EnumInfo<TipGuideType>::MEMBERS.size(), 8u);
    EXPECT_EQ(EnumName(MissionType::PlayTime), "PlayTime");
}
