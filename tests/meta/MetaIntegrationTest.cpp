// Ten minutes of play with every manager running over the shipped tables: a
// bot builds and upgrades what it can afford, collects missions and claims
// achievements; then a new process over the same save finds everything back.
#include "MetaFixture.h"

#include "common/ShippedGame.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/ProductInfo.h"
#include "framework/SaveKeys.h"
#include "framework/TimeMgr.h"
#include "host/GameTime.h"
#include "host/WallClock.h"
#include "host/store/SqliteStore.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/RateMgr.h"
#include "meta/ShopMgr.h"
#include "meta/SpinMgr.h"
#include "meta/TipMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two paths travel by environment variables because the second process is a freshly started
// program and shares no memory with the first. RestartSide does its work only when both are set.
constexpr const char *RESTART_DB = "STACKYARD_META_RESTART_DB";
constexpr const char *RESTART_SNAPSHOT = "STACKYARD_META_RESTART_SNAPSHOT";

// Every stored level, count and wallet, as text lines.
std::string Snapshot() {
    std::ostringstream out;
    // 17 significant digits are enough to tell any two doubles apart. With fewer, a wallet that
    // came back slightly changed could print the same text.
    out.precision(17);
    out << "gold " << CurrencyMgr::Instance().Gold() << "\ndiamond " << CurrencyMgr::Instance().Diamond()
        << "\n";
    // Both processes walk the same tables and lists in the same order, so equal states give equal
    // text. A new saved value should get a line here, or its loss over a restart goes unnoticed.
    for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
        out << "factory " << id << " coin " << factory->Coin() << "\n";
        for (const auto &floor : factory->FloorDic()) {
            out << " floor " << floor->RefFloor->FloorID << " lv " << floor->Level() << " prestige "
                << floor->PrestigeLv() << " unlock " << floor->UnlockTime() << "\n";
        }
    }
    for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
        out << "mission " << slot->MissionIndex() << " " << static_cast<int>(slot->GetMissionType()) << " "
            << slot->DataID() << " " << slot->CurValue() << "/" << slot->TargetValue() << " "
            << slot->Reward() << "\n";
    }
    for (const auto &data : MissionMgr::Instance().MissionDataList()) {
        out << "story " << data->refMission->MissionId << " " << static_cast<int>(data->GetMissionState())
            << "\n";
    }
    for (const auto &[key, ref] : RefAchievement::cacheMap) {
        AchievementInfo *info = AchievementMgr::Instance().GetInfo(ref.WorldID);
        for (const auto &data : info->dataList) {
            // Rows are matched by address, not by content. This works because the loop variable is
            // a reference into cacheMap; with a copy no address would match and the achievements
            // would drop out of the snapshot.
            if (data->refAchievement == &ref) {
                out << "achievement " << key << " " << data->CurValue() << " "
                    << static_cast<int>(data->State()) << "\n";
            }
        }
    }
    for (const auto &info : CEOMgr::Instance().InfoList()) {
        out << "ceo " << info->refCEO->Index << " " << info->Lv() << "\n";
    }
    out << "hires " << CEOMgr::Instance().HireCount() << "\n";
    for (const auto &[key, ref] : RefUpgrade::cacheMap) {
        out << "research " << key << " " << UpgradeMgr::Instance().GetInfo(key)->Lv() << "\n";
    }
    out << "minutes " << TimeMgr::Instance().CountMinute() << "\n";
    out << "world " << FactoryMgr::Instance().CurWorldID() << " factory "
        << FactoryMgr::Instance().CurFactoryID() << "\n";
    return out.str();
}

// Plays like a thrifty player: collects, builds the next floor, upgrades the
// cheapest floor, collects missions, claims achievements, closes tips.
class Bot {
public:
    // The handlers keep a pointer to this bot, so it has to stay alive and in place while messages
    // are being sent.
    Bot() {
        Send::RegisterMsg(SendType::ProductMoveComplete, BroadcastCallBack(this, 1, [](const MsgArgs &args) {
                              // The on-screen factory's grinder credits the item.
                              auto *item = args[2].As<ProductInfo>();
                              // The bot stands in for the grinder on screen. Items of factories
                              // that are not the chosen one are left alone here.
                              if (item && item->FloorInfo &&
                                  item->FloorInfo->FactoryInfo->IsCurrntChooseFactory()) {
                                  item->FloorInfo->AddCoin();
                              }
                          }));
        Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, 3, [this](const MsgArgs &) {
                              double now = CurrencyMgr::Instance().Diamond();
                              // Only rises are added up, while the last value follows every
                              // change. A wallet going 0, 5, 0, 3 therefore counts 8 diamonds
                              // earned, and spending takes nothing away.
                              diamondsEarned += std::max(0.0, now - lastDiamonds);
                              lastDiamonds = now;
                          }));
        Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack(this, 2, [this](const MsgArgs &args) {
                              TipInfo *tip = args[0].As<TipInfo>();
                              ++tipsShown[tip->tipType];
                              // The tips are borrowed pointers, kept with the oldest first; Act
                              // hands them back through Recycle.
                              openTips.push_back(tip);
                          }));
    }

    // The order sets the priorities. Collecting comes first so the cash can be used in the same
    // turn, then a new floor, one floor upgrade, one research level and a hire each decide on what
    // the earlier steps left over. Missions and achievements come last, so their rewards are spent
    // from the next turn on.
    void Act() {
        FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
        factory->CollectCoin();
        if (FloorInfo *next = factory->GetLastFloor(false); next && next->CanUnlock()) {
            next->TryUnlock(false, false);
        }
        FloorInfo *cheapest = nullptr;
        for (const auto &floor : factory->FloorDic()) {
            // Floors not yet unlocked are passed over. The strict comparison keeps the first of
            // several floors with the same cost.
            if (floor->State == FloorState::Unlock && floor->CanUpgrade() &&
                (!cheapest || floor->GetUpgradeCost() < cheapest->GetUpgradeCost())) {
                cheapest = floor.get();
            }
        }
        if (cheapest) {
            cheapest->TryUpgrade();
        }
        // Research of this world, the cheapest affordable level first.
        UpgradeInfo *research = nullptr;
        // Only the common research is looked at, so the bot buys no epic levels.
        for (UpgradeInfo *info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
            if (info->IsUnLock() && info->CanUpgrade() &&
                (!research || info->GetCost() < research->GetCost())) {
                research = info;
            }
        }
        if (research) {
            research->Upgrade(false);
            ++researchBought;
        }
        if (CEOMgr::Instance().HasCEOLock() && CEOMgr::Instance().CanHire(0)) {
            CEOMgr::Instance().RandomHire(false);
        }
        for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
            if (slot->CanComplete()) {
                slot->CompleteMission();
                ++missionsCollected;
            }
        }
        for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
            if (data->CanComplete()) {
                // Reached is counted before the claim and claimed only if the state really turned
                // to Complete, so a claim that does not go through shows as a difference between
                // the two.
                ++achievementsReached;
                data->Complete();
                achievementsClaimed += data->State() == AchievementState::Complete;
            }
        }
        // Tip windows are looked at and closed a little later.
        if (openTips.size() > 1) {
            // Only the oldest tip is closed, one each turn, and only while at least two are open.
            // A single tip stays open until another one follows it. Recycle comes before the erase
            // because the pointer is read from the list.
            openTips.front()->Recycle();
            openTips.erase(openTips.begin());
        }
    }

    std::map<TipType, int> tipsShown;
    std::vector<TipInfo *> openTips;
    int missionsCollected = 0;
    int researchBought = 0;
    double diamondsEarned = 0;
    double lastDiamonds = 0;
    int achievementsReached = 0;
    int achievementsClaimed = 0;
};

// This fixture does not build on MetaTest, as it needs a store in a file that a second process can
// open and a wall clock it can move by hand.
class MetaIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        host::Services::Get().SeedRandom(2026);
        auto clock = std::make_unique<host::FakeWallClock>();
        // The plain pointer is taken before ownership moves to the services. It stays valid only
        // as long as this clock is the installed one.
        wallClock = clock.get();
        wallClock->Set(1'800'000'000);
        host::Services::Get().SetClock(std::move(clock));
    }
    void OpenStore(const std::string &path) {
        host::Services::Get().SetStore(host::SqliteStore::OpenOrMemory(path));
    }
    // One frame of the game's logic, as the frame driver runs it while playing.
    void Frame(float dt) {
        // Game time and wall time move by the same step before any manager updates, so within a
        // frame they all see the same moment.
        host::Services::Get().Time().Advance(dt);
        wallClock->Advance(dt);
        TimeMgr::Instance().Update();
        FactoryMgr::Instance().Update();
        BoostMgr::Instance().Update();
        TipMgr::Instance().Update();
    }
    host::FakeWallClock *wallClock = nullptr;
};

TEST_F(MetaIntegration, TenMinutesOfPlayThenARestartFindsEverythingBack) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's save.
    std::string dir = std::filesystem::temp_directory_path() / ("stackyard-meta-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string db = dir + "/save.db";
    // The store comes first, then the tables, then the managers, because the managers start from
    // both. RestartSide keeps the same order.
    OpenStore(db);
    testkit::LoadShippedTables();
    testkit::InitGameManagers();
    // The bot is created before the first unlock, so its handlers are registered before any item
    // is made.
    Bot bot;
    // A fresh game: the first floor of the first factory is free.
    ASSERT_TRUE(FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front()->TryUnlock(false, false));

    const float dt = 0.1f;
    int actEvery = 10; // the bot acts once a second
    // 6000 frames of 0.1 s are 600 seconds, and the bot gets 600 turns.
    for (int frame = 1; frame <= 6000; ++frame) {
        Frame(dt);
        if (frame % actEvery == 0) {
            bot.Act();
        }
    }
    FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    int built = 0;
    for (const auto &floor : factory->FloorDic()) {
        built += floor->Level() > 0;
    }
    // The goals from here on are lower bounds, not exact results, so changes to the tables can
    // shift the pace of the game without breaking the test.
    EXPECT_GE(built, 2);
    EXPECT_GE(factory->FloorDic().front()->Level(), 5);
    EXPECT_GE(bot.missionsCollected, 1);
    EXPECT_GE(TimeMgr::Instance().CountMinute(), 5); // play-time missions heard the clock
    EXPECT_GE(bot.achievementsReached, 1);
    EXPECT_GE(bot.achievementsClaimed, 1);
    // A factor above 1 shows that a claimed achievement really pays.
    EXPECT_GT(AchievementMgr::Instance().GetProfit(100), 1.0f);
    EXPECT_GE(bot.tipsShown[TipType::Gift], 1);
    EXPECT_GE(bot.tipsShown[TipType::Guide], 1);
    EXPECT_GE(bot.diamondsEarned, 5); // at least the first story mission's reward
    EXPECT_GE(bot.researchBought, 1);
    EXPECT_GT(UpgradeMgr::Instance().GetProfit(ProfitType::ProductPrice),
              0.0f);                                           // the cheapest row raises prices
    EXPECT_EQ(CEOMgr::Instance().InfoList().front()->Lv(), 1); // the free first hire

    // Achievement counts reach the store by the periodic save, without SaveGame:
    // at most one interval of items is missing.
    AchievementData *anyItem = AchievementMgr::Instance().GetInfo(100)->dataList[1].get();
    // This reads the store before the SaveGame below is sent; reading it later would no longer
    // prove that the periodic save works. A key that was never written reads as 0 and fails the
    // next check.
    int stored = host::Services::Get().Store().GetInt(
        SaveKeys::AchievementCurValue(anyItem->refAchievement->Index), 0);
    EXPECT_GT(stored, 0);
    EXPECT_LE(anyItem->CurValue() - stored, 40);

    // The player leaves: the game saves, then a new process opens the same save.
    OfflineMgr::Instance().OnPause(true);
    Send::SendMsg(SendType::SaveGame);
    // The snapshot follows the save with no frame in between, so the text and the file describe
    // the same moment.
    std::string snapshot = Snapshot();
    std::string snapshotFile = dir + "/snapshot.txt";
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // before the second process reads it.
    std::ofstream(snapshotFile) << snapshot;
    // Replacing the store must come before the fork, as an open SQLite connection must not be
    // carried into a child process.
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>()); // close the file

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(RESTART_DB, db.c_str(), 1);
        setenv(RESTART_SNAPSHOT, snapshotFile.c_str(), 1);
        // A fork alone would keep this process's managers in memory, and the comparison would
        // prove nothing. Running the same program again starts them empty, and the filter limits
        // it to RestartSide.
        execl("/proc/self/exe", "test_meta", "--gtest_filter=MetaIntegration.RestartSide", nullptr);
        // Reached only when execl fails. The code 127 makes the parent's check fail, and _exit
        // leaves without running the parent's exit handlers a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the restarted process found a different save";
    // A child that matched no test also exits 0.
    EXPECT_TRUE(std::filesystem::exists(snapshotFile + ".ran")) << "the restarted process ran no test";
    std::filesystem::remove_all(dir);
}

// The second process of the test above; does nothing when run on its own.
TEST_F(MetaIntegration, RestartSide) {
    const char *db = std::getenv(RESTART_DB);
    const char *snapshotFile = std::getenv(RESTART_SNAPSHOT);
    if (!db || !snapshotFile) {
        return;
    }
    // The mark is written before anything that can fail, so the parent can tell a test that did
    // not run from one that found a different save.
    std::ofstream(std::string(snapshotFile) + ".ran") << "ran";
    OpenStore(db);
    testkit::LoadShippedTables();
    testkit::InitGameManagers();
    std::stringstream expected;
    expected << std::ifstream(snapshotFile).rdbuf();
    // No frame runs and no bot plays between start-up and this comparison, as either would change
    // the state.
    EXPECT_EQ(Snapshot(), expected.str());
}

} // namespace
