// Every key the running game writes is one of the catalogue's keys, spelled exactly.
#include "app/GameApp.h"
#include "framework/SaveKeys.h"
#include "host/AppDriver.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <unistd.h>

namespace {

std::string Quote(std::string_view text) {
    return std::regex_replace(std::string(text), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The catalogue as patterns, built from the key builders so the two cannot drift.
std::vector<std::regex> Catalogue() {
    std::vector<std::string> fixed = {std::string(SaveKeys::GOLD),
                                      std::string(SaveKeys::DIAMOND),
                                      std::string(SaveKeys::CURRENT_FACTORY_ID_KEY),
                                      std::string(SaveKeys::CUR_WORLD_ID_KEY),
                                      std::string(SaveKeys::OFFLINE_DATE),
                                      std::string(SaveKeys::HIRE_CEO_COUNT),
                                      std::string(SaveKeys::USE_ITEM_ID),
                                      std::string(SaveKeys::COUNT_MINUTE),
                                      std::string(SaveKeys::OPEN_MUSIC),
                                      std::string(SaveKeys::OPEN_VIRATE),
                                      std::string(SaveKeys::OPEN_SOUND),
                                      std::string(SaveKeys::PLAYER_AD_COUNT),
                                      std::string(SaveKeys::PLAYER_INTERSTITIAL_AD_COUNT),
                                      std::string(SaveKeys::ZQSDK_COUNT_MINUTE_KEY),
                                      std::string(SaveKeys::ZQSDK_FIRST_TIME_KEY),
                                      std::string(SaveKeys::ZQSDK_COUNT_DAY_KEY),
                                      std::string(SaveKeys::ANALYTICS_SERVER),
                                      std::string(SaveKeys::REMOTE_CONFIG_SERVER)};
    std::vector<std::regex> out;
    for (const auto &k : fixed) {
        out.emplace_back(Quote(k));
    }
    // A builder with the number 7 (and 8) stands for any id.
    auto withIds = [](std::string key) {
        // Escaping has to come first: done later, it would also escape the brackets and plus of
        // the inserted [0-9]+.
        key = Quote(key);
        // The inserted [0-9]+ holds neither 7 nor 8, so the second pass leaves the first one's
        // result alone: k_7_8 becomes k_7_[0-9]+, then k_[0-9]+_[0-9]+. A 7 or 8 in a key's fixed
        // text would be widened too.
        for (const char *n : {"8", "7"}) {
            key = std::regex_replace(key, std::regex(n), "[0-9]+");
        }
        return std::regex(key);
    };
    for (std::string key :
         {SaveKeys::FactoryCoin(7), SaveKeys::FloorLevel(7, 8), SaveKeys::FloorUnlockTime(7, 8),
          SaveKeys::FloorPrestigeLevel(7, 8), SaveKeys::BoostBackpack(7), SaveKeys::CEOLv(7),
          SaveKeys::UpgradeLv(7), SaveKeys::AchievementCurValue(7), SaveKeys::AchievementState(7),
          SaveKeys::MissionState(7), SaveKeys::MissionDataID(7), SaveKeys::MissionTarget(7),
          SaveKeys::MissionReward(7), SaveKeys::MissionType(7), SaveKeys::MissionCur(7),
          SaveKeys::UnLockItemId(7), SaveKeys::NewItemId(7)}) {
        out.push_back(withIds(key));
    }
    // Boost keys carry a BoostType name; mission counters a MissionType name and maybe a factory.
    out.emplace_back(Quote(SaveKeys::BoostTotalTime("")) + "Boost_x[0-9]+");
    out.emplace_back(Quote(SaveKeys::BoostLastTime("")) + "Boost_x[0-9]+");
    // The number is optional, so both PlayTime and ReachFloor_12 match, while ReachFloor_ does
    // not.
    out.emplace_back("(UnlockFactory|ReachFloor|ReachFloorAny|PlayTime|Earn|Spend)(_[0-9]+)?");
    return out;
}

} // namespace

TEST(SaveCatalogue, TheRunningGameWritesOnlyCatalogueKeys) {
    char templ[] = "/tmp/stackyard-catalogue-XXXXXX";
    std::string dir = mkdtemp(templ);
    auto owned = host::SqliteStore::Open(dir + "/save.db");
    ASSERT_TRUE(owned);
    // Ownership moves to Services below, so this plain pointer is kept for reading the keys at the
    // end.
    host::SqliteStore *store = owned.get();
    host::Services::Get().SetStore(std::move(owned));

    GameApp app;
    app.Start();
    for (int i = 0; i < 600; ++i) {
        host::StepFrame(app, 0.1f); // a minute of play
    }
    app.FocusChanged(false);
    app.FocusChanged(true);
    app.Quit();

    std::vector<std::regex> catalogue = Catalogue();
    std::vector<std::string> keys = store->Keys();
    // An empty store would pass the loop below without checking anything.
    EXPECT_FALSE(keys.empty());
    for (const std::string &key : keys) {
        // regex_match must cover the whole key, so a known key with extra text before or after it
        // fails.
        bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                 [&](const std::regex &r) { return std::regex_match(key, r); });
        EXPECT_TRUE(known) << "not a catalogue key: \"" << key << "\"";
    }
    // The store leaves Services before its directory is deleted, and `store` must not be used
    // after this.
    host::Services::Get().SetStore(nullptr);
    std::filesystem::remove_all(dir);
}
