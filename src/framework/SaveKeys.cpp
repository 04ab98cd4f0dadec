/*
 * Builds the texts under which values are kept in the persistent store. Each builder hands a fixed
 * prefix and an id or name to a small helper and returns a new string, touching no store itself.
 * Changing a prefix or separator gives a different key, so a value saved under the old text is no
 * longer found.
 */
#include "framework/SaveKeys.h"

namespace {

// Adds no separator, so the prefix must end with its own: "CEOLv_" and 4 give "CEOLv_4".
std::string Join(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }

std::string Join(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

// The underscore between the ids keeps keys apart: without it floor 1 of factory 23 and floor 12
// of factory 3 would both end in "123".
std::string FloorKey(std::string_view kind, int floorId, int factoryId) {
    return std::string(kind) + "_" + std::to_string(floorId) + "_" + std::to_string(factoryId);
}

} // namespace

std::string SaveKeys::FactoryCoin(int factoryId) { return "Factory_" + Join(FACTORY_COIN_KEY, factoryId); }

std::string SaveKeys::FloorLevel(int floorId, int factoryId) {
    return FloorKey(FLOOR_LEVEL, floorId, factoryId);
}
std::string SaveKeys::FloorUnlockTime(int floorId, int factoryId) {
    return FloorKey(FLOOR_UNLOCK_TIME, floorId, factoryId);
}
std::string SaveKeys::FloorPrestigeLevel(int floorId, int factoryId) {
    return FloorKey(FLOOR_PRESTIGE_LEVEL, floorId, factoryId);
}

std::string SaveKeys::BoostTotalTime(std::string_view boostTypeName) {
    return Join(BOOST_TOTAL_TIME, boostTypeName);
}
std::string SaveKeys::BoostLastTime(std::string_view boostTypeName) {
    return Join(BOOST_LAST_TIME, boostTypeName);
}
std::string SaveKeys::BoostBackpack(int slot) { return Join(BOOST_BACKPACK, slot); }

std::string SaveKeys::CEOLv(int ceoIndex) { return Join("CEOLv_", ceoIndex); }

// The number leads here, so Join does not fit: index 5 gives "5_UpgradeLv".
std::string SaveKeys::UpgradeLv(int upgradeIndex) { return std::to_string(upgradeIndex) + "_UpgradeLv"; }

std::string SaveKeys::AchievementCurValue(int achievementIndex) {
    return Join("AchievementCurValue_", achievementIndex);
}
std::string SaveKeys::AchievementState(int achievementIndex) {
    return Join("AchievementState_", achievementIndex);
}

std::string SaveKeys::MissionState(int missionId) { return Join("MissionState_", missionId); }
std::string SaveKeys::MissionDataID(int slot) { return Join("MissionDataID_", slot); }
std::string SaveKeys::MissionTarget(int slot) { return Join("MissionTarget_", slot); }
std::string SaveKeys::MissionReward(int slot) { return Join("MissionReward_", slot); }
std::string SaveKeys::MissionType(int slot) { return Join("MissionType_", slot); }
std::string SaveKeys::MissionCur(int slot) { return Join("MissionCur_", slot); }
std::string SaveKeys::MissionProgress(std::string_view missionTypeName, int factoryId) {
    if (factoryId == 0) {
        return std::string(missionTypeName);
    }
    // The type name carries no underscore of its own, so one is added before the factory id.
    return Join(std::string(missionTypeName) + "_", factoryId);
}

// This prefix has no trailing underscore: item 7 gives "UnLockItemId7".
std::string SaveKeys::UnLockItemId(int itemId) { return Join("UnLockItemId", itemId); }
std::string SaveKeys::NewItemId(int itemId) { return Join("NewItemId", itemId); }
