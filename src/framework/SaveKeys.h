#pragma once
// Every key the game keeps in the persistent store, as a constant or a builder.
// Ids are written in plain decimal digits. The owner of each group writes it;
// everyone else only reads.
#include <string>
#include <string_view>

class SaveKeys {
public:
    // Wallet (CurrencyMgr): doubles as text
    static constexpr std::string_view GOLD = "Gold";
    static constexpr std::string_view DIAMOND = "Diamond";

    // Factories and worlds (FactoryMgr; FactoryViewMgr also writes the current factory)
    static constexpr std::string_view CURRENT_FACTORY_ID_KEY = "CURRENT_FACTORY_ID_KEY";
    static constexpr std::string_view CUR_WORLD_ID_KEY = "CUR_WORLD_ID_KEY";
    // Cash waiting in a factory (FactoryInfo): factory 3 gives "Factory_FACTORY_COIN_KEY3".
    static constexpr std::string_view FACTORY_COIN_KEY = "FACTORY_COIN_KEY";
    static std::string FactoryCoin(int factoryId);

    // Floors (FloorInfo): floor 12 of factory 2 gives "FLOOR_LEVEL_12_2"
    static constexpr std::string_view FLOOR_LEVEL = "FLOOR_LEVEL";
    static constexpr std::string_view FLOOR_UNLOCK_TIME = "FLOOR_UNLOCK_TIME";
    static constexpr std::string_view FLOOR_PRESTIGE_LEVEL = "FLOOR_PRESTIGE_LEVEL";
    static std::string FloorLevel(int floorId, int factoryId);
    static std::string FloorUnlockTime(int floorId, int factoryId);
    static std::string FloorPrestigeLevel(int floorId, int factoryId);

    // Offline earnings (OfflineMgr): int64 epoch seconds as text
    static constexpr std::string_view OFFLINE_DATE = "OfflineDate";

    // Boosts (BoostTimer, BoostInfo): keyed by the BoostType name ("Boost_x2") or backpack slot
    static constexpr std::string_view BOOST_TOTAL_TIME = "BoostTotalTime_";
    static constexpr std::string_view BOOST_LAST_TIME = "BoostLastTime_";
    static constexpr std::string_view BOOST_BACKPACK = "BoostBackpack_";
    static std::string BoostTotalTime(std::string_view boostTypeName);
    static std::string BoostLastTime(std::string_view boostTypeName);
    static std::string BoostBackpack(int slot);

    // CEOs (CEOInfo, CEOMgr)
    static std::string CEOLv(int ceoIndex);
    static constexpr std::string_view HIRE_CEO_COUNT = "HireCEOCount";

    // Research (UpgradeInfo): "{index}_UpgradeLv"
    static std::string UpgradeLv(int upgradeIndex);

    // Achievements (AchievementData)
    static std::string AchievementCurValue(int achievementIndex);
    static std::string AchievementState(int achievementIndex);

    // Missions (MissionData, MissionInfo per slot, MissionMgr shared counters)
    static std::string MissionState(int missionId);
    static std::string MissionDataID(int slot);
    static std::string MissionTarget(int slot);
    static std::string MissionReward(int slot);
    static std::string MissionType(int slot);
    static std::string MissionCur(int slot);
    // Shared progress of table missions: the MissionType name, plus "_" and the
    // factory id when the mission names one (factoryId not 0): "ReachFloor_3".
    static std::string MissionProgress(std::string_view missionTypeName, int factoryId);

    // Shop (ShopItemInfo, ShopMgr)
    static std::string UnLockItemId(int itemId);
    static std::string NewItemId(int itemId);
    static constexpr std::string_view USE_ITEM_ID = "UseItemID";

    // Clock (TimeMgr)
    static constexpr std::string_view COUNT_MINUTE = "CountMinute";

    // Settings (SettingsMgr): booleans
    static constexpr std::string_view OPEN_MUSIC = "OpenMusic";
    static constexpr std::string_view OPEN_VIRATE = "OpenVirate";
    // 1 or 0: the sound-effects switch (on when missing).
    static constexpr std::string_view OPEN_SOUND = "OpenSound";

    // Ads and analytics bridge (AdManager, the bridge's play timer and environment)
    static constexpr std::string_view PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr std::string_view PLAYER_INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr std::string_view ZQSDK_COUNT_MINUTE_KEY = "ZqSDK_COUNT_MINUTE_KEY";
    static constexpr std::string_view ZQSDK_FIRST_TIME_KEY = "ZqSDK_FIRST_TIME_KEY";
    static constexpr std::string_view ZQSDK_COUNT_DAY_KEY = "ZqSDK_COUNT_DAY_KEY";
    static constexpr std::string_view ANALYTICS_SERVER = "AnalyticsServer";
    static constexpr std::string_view REMOTE_CONFIG_SERVER = "RemoteConfigServer";
};
