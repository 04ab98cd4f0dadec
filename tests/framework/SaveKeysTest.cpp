// Composed store keys must match the saves byte for byte.
#include "framework/SaveKeys.h"

#include <gtest/gtest.h>

TEST(SaveKeys, ComposedKeys) {
    // got is a std::string, so EXPECT_EQ compares the characters and not the addresses.
    struct Case {
        std::string got;
        const char *want;
    };
    // Details that are easy to break: the floor id comes before the factory number, so
    // FloorLevel(12, 2) ends in _12_2. UpgradeLv puts its number in front of the text, and the
    // last two keys have no underscore before theirs. MissionProgress drops its suffix when the
    // number is 0. Changing any of these strings would make values already saved under the old key
    // read as absent.
    Case cases[] = {
        {SaveKeys::FactoryCoin(3), "Factory_FACTORY_COIN_KEY3"},
        {SaveKeys::FloorLevel(12, 2), "FLOOR_LEVEL_12_2"},
        {SaveKeys::FloorUnlockTime(12, 2), "FLOOR_UNLOCK_TIME_12_2"},
        {SaveKeys::FloorPrestigeLevel(1, 1), "FLOOR_PRESTIGE_LEVEL_1_1"},
        {SaveKeys::BoostTotalTime("Boost_x2"), "BoostTotalTime_Boost_x2"},
        {SaveKeys::BoostLastTime("Boost_x2"), "BoostLastTime_Boost_x2"},
        {SaveKeys::BoostBackpack(0), "BoostBackpack_0"},
        {SaveKeys::CEOLv(4), "CEOLv_4"},
        {SaveKeys::UpgradeLv(101), "101_UpgradeLv"},
        {SaveKeys::AchievementCurValue(7), "AchievementCurValue_7"},
        {SaveKeys::AchievementState(7), "AchievementState_7"},
        {SaveKeys::MissionState(1001), "MissionState_1001"},
        {SaveKeys::MissionDataID(2), "MissionDataID_2"},
        {SaveKeys::MissionTarget(2), "MissionTarget_2"},
        {SaveKeys::MissionReward(2), "MissionReward_2"},
        {SaveKeys::MissionType(2), "MissionType_2"},
        {SaveKeys::MissionCur(2), "MissionCur_2"},
        {SaveKeys::MissionProgress("ReachFloor", 3), "ReachFloor_3"},
        {SaveKeys::MissionProgress("UnlockFactory", 0), "UnlockFactory"},
        {SaveKeys::UnLockItemId(5), "UnLockItemId5"},
        {SaveKeys::NewItemId(5), "NewItemId5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(SaveKeys, SameFloorIdInTwoFactoriesDoesNotShareAKey) {
    EXPECT_NE(SaveKeys::FloorLevel(12, 1), SaveKeys::FloorLevel(12, 2));
    // The separator keeps these apart: FLOOR_LEVEL_1_12 and FLOOR_LEVEL_11_2. Without it both
    // would end in 112.
    EXPECT_NE(SaveKeys::FloorLevel(1, 12), SaveKeys::FloorLevel(11, 2));
}
