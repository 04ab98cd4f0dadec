// Achievements: counting limits, claiming, world change and saving.
#include "MetaFixture.h"

#include "economy/FactoryMgr.h"
#include "economy/PeriodicSave.h"
#include "framework/SaveKeys.h"
#include "host/Log.h"
#include "meta/AchievementMgr.h"
#include "refdata/RefAchievement.h"

namespace {

// The first line names the table, the second its columns, and values are separated by tabs. A goal
// is Condition x Difficulty, so rows 1 and 2 both need 3, the latter from 2 x 1.5. ProductID 0
// accepts every product. The worlds run from 100 to 103 so that past, current, later and unlisted
// ones can be told apart.
constexpr std::string_view ACHIEVEMENTS =
    "achievement\n"
    "Index\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\n"
    "1\t100\tProduct\tEggs {0}\t0\t3\t2\t1\n"
    "2\t100\tProduct\tBrown eggs {0}\t5\t2\t3\t1.5\n"
    "3\t101\tProduct\tMilk {0}\t0\t2\t2\t1\n"
    "4\t102\tProduct\tWool {0}\t0\t2\t2\t1\n"
    "5\t103\tProduct\tGoat {0}\t0\t2\t2\t1\n";

class AchievementMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The table has to be loaded before Init, which builds the achievement data from its rows.
        LoadTable<RefAchievement>(ACHIEVEMENTS);
        FactoryMgr::Instance().SetCurWorldID(100);
        mgr.Init();
    }
    // Sends one message per item with an amount of 1, so a count can stop exactly on its goal. A
    // single message with a larger amount may go past it.
    static void Produce(int productID, int count = 1) {
        for (int i = 0; i < count; ++i) {
            Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, productID, 1});
        }
    }
    // The index is the position within the world's list, starting at 0, so Data(100, 1) is the row
    // with Index 2. The world must have rows, as nothing is checked here. The manager keeps
    // ownership, so fetch the pointer again after Clear or Init.
    AchievementData *Data(int world, int i) { return mgr.GetInfo(world)->dataList[i].get(); }
    AchievementMgr &mgr = AchievementMgr::Instance();
};

TEST_F(AchievementMgrTest, CountingStopsAtTheGoal) {
    BusRecorder bus{SendType::AchievementCanComplete};
    // Goal of row 2: 1.5 x 2 = 3, product 5 only; row 1 counts any product.
    EXPECT_EQ(Data(100, 1)->GetCondition(), 3);
    Produce(4, 2);
    // Product 4 counts for row 1, which takes any product, but not for row 2, which wants product
    // 5.
    EXPECT_EQ(Data(100, 0)->CurValue(), 2);
    EXPECT_EQ(Data(100, 1)->CurValue(), 0);
    Produce(5, 5);
    // Row 1 stood at 2 and takes only one of the five, and row 2 takes three. Each sends its
    // message once, on reaching the goal, which makes two in total.
    EXPECT_EQ(Data(100, 0)->CurValue(), 3);
    EXPECT_EQ(Data(100, 1)->CurValue(), 3);
    EXPECT_EQ(bus.Count(SendType::AchievementCanComplete), 2u);
    // Other worlds never count.
    EXPECT_EQ(Data(101, 0)->CurValue(), 0);
    EXPECT_EQ(mgr.GetCanCompleteCount(), 2);
}

TEST_F(AchievementMgrTest, TheCrossingIncrementMayOvershoot) {
    Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, 1, 5});
    EXPECT_EQ(Data(100, 0)->CurValue(), 5);
    Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, 1, 5});
    // The goal is tested before adding: 0 is below 3, so the whole 5 is added, and 5 is not below
    // 3, so the second message is ignored. Progress is not capped at 1 either.
    EXPECT_EQ(Data(100, 0)->CurValue(), 5);
    EXPECT_FLOAT_EQ(Data(100, 0)->GetProgress(), 5.0f / 3.0f);
}

TEST_F(AchievementMgrTest, ClaimingTwiceClaimsOnce) {
    BusRecorder bus{SendType::AchievementProfitChange};
    AchievementData *eggs = Data(100, 0);
    eggs->Complete(); // not reached: nothing
    EXPECT_EQ(eggs->State(), AchievementState::Doing);
    Produce(1, 3);
    eggs->Complete();
    eggs->Complete();
    EXPECT_EQ(eggs->State(), AchievementState::Complete);
    // 3 is the stored number for Complete. The state is written at the claim itself, without
    // waiting for SaveGame as the counts do.
    EXPECT_EQ(Store().GetInt(SaveKeys::AchievementState(1), -1), 3);
    EXPECT_EQ(bus.Count(SendType::AchievementProfitChange), 1u);
    EXPECT_FLOAT_EQ(mgr.GetProfit(100), 2.0f);
    // A world without data gives a profit of 0 instead of failing.
    EXPECT_EQ(mgr.GetProfit(999), 0.0f);
    // A claimed achievement no longer counts.
    Produce(1, 1);
    EXPECT_EQ(eggs->CurValue(), 3);
}

TEST_F(AchievementMgrTest, WorldChangeSkipsEarlierWorlds) {
    Produce(5, 3);
    Data(100, 1)->Complete(); // claimed: keeps its profit
    // The new world is set before the message goes out, because the message does not carry 101
    // itself.
    FactoryMgr::Instance().SetCurWorldID(101);
    Send::SendMsg(SendType::WorldChange, {4});
    // Row 1 had reached its goal but was not claimed, so it is lost: it becomes Skip, stored as 2,
    // and can't be completed any more.
    EXPECT_EQ(Data(100, 0)->State(), AchievementState::Skip);
    EXPECT_EQ(Store().GetInt(SaveKeys::AchievementState(1), -1), 2);
    EXPECT_EQ(Data(100, 1)->State(), AchievementState::Complete);
    EXPECT_FLOAT_EQ(mgr.GetProfit(100), 3.0f);
    EXPECT_FALSE(Data(100, 0)->CanComplete());
    EXPECT_EQ(Data(101, 0)->State(), AchievementState::Doing);

    // The window lists this world and later ones up to 102.
    std::vector<int> listed;
    for (AchievementData *data : mgr.GetDataList()) {
        listed.push_back(data->refAchievement->Index);
    }
    EXPECT_EQ(listed, (std::vector<int>{3, 4}));
    Produce(9, 1);
    EXPECT_EQ(Data(101, 0)->CurValue(), 1);
    // World 102 is already listed in the window, but production counts for the current world
    // alone.
    EXPECT_EQ(Data(102, 0)->CurValue(), 0);
}

TEST_F(AchievementMgrTest, CountsAreStoredOnSaveGame) {
    Produce(1, 2);
    // Counts live in memory at first; production by itself writes nothing to the store.
    EXPECT_FALSE(Store().HasKey(SaveKeys::AchievementCurValue(1)));
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(Store().GetInt(SaveKeys::AchievementCurValue(1), -1), 2);
    // Fresh managers over the same store read them back.
    mgr.Clear();
    mgr.Init();
    EXPECT_EQ(Data(100, 0)->CurValue(), 2);
}

TEST_F(AchievementMgrTest, CountsAreStoredByThePeriodicSaveWithoutSaveGame) {
    Produce(1, 2);
    // Two half intervals add up to one full one, so the first tick must not save and the second
    // must.
    PeriodicSave::Instance().Tick(PeriodicSave::INTERVAL * 0.5f);
    EXPECT_FALSE(Store().HasKey(SaveKeys::AchievementCurValue(1)));
    PeriodicSave::Instance().Tick(PeriodicSave::INTERVAL * 0.5f);
    EXPECT_EQ(Store().GetInt(SaveKeys::AchievementCurValue(1), -1), 2);
    // Unchanged counts are not written again.
    long writes = static_cast<host::MemoryStore &>(Store()).WriteCount();
    PeriodicSave::Instance().Tick(PeriodicSave::INTERVAL);
    EXPECT_EQ(static_cast<host::MemoryStore &>(Store()).WriteCount(), writes);
    // After Clear the manager no longer saves periodically.
    mgr.Clear();
    Produce(1, 1);
    PeriodicSave::Instance().Tick(PeriodicSave::INTERVAL);
    // The stored 2 also shows that Clear leaves saved data alone.
    EXPECT_EQ(Store().GetInt(SaveKeys::AchievementCurValue(1), -1), 2);
}

TEST_F(AchievementMgrTest, ProductionWithoutAchievementsIsIgnored) {
    // No row names world 150, so messages must pass without effect, and the count of claimable
    // achievements must cope with a world that has no data.
    FactoryMgr::Instance().SetCurWorldID(150);
    Produce(1, 3);
    EXPECT_EQ(mgr.GetCanCompleteCount(), 0);
    EXPECT_EQ(Data(100, 0)->CurValue(), 0);
}

} // namespace

TEST_F(AchievementMgrTest, OutOfRangeStoredProgressAndStatesAreClamped) {
    // The values are stored before Init is called again, because Init is what reads them and
    // applies the limits.
    Store().SetInt(SaveKeys::AchievementCurValue(1), -40);
    Store().SetInt(SaveKeys::AchievementState(1), 9);
    Store().SetInt(SaveKeys::AchievementState(2), 0);
    host::LogCapture log;
    mgr.Init();
    EXPECT_EQ(Data(100, 0)->CurValue(), 0);
    // States are held between 1 (Doing) and 3 (Complete), so 9 is read as 3 and 0 as 1. A negative
    // count is read as 0.
    EXPECT_EQ(Data(100, 0)->State(), AchievementState::Complete);
    EXPECT_EQ(Data(100, 1)->State(), AchievementState::Doing);
    EXPECT_TRUE(
        log.Has(host::LogLevel::Error, "Save key AchievementCurValue_1 out of range: -40, read as 0"));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key AchievementState_1 out of range: 9, read as 3"));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key AchievementState_2 out of range: 0, read as 1"));
    Produce(5, 3); // the second one still counts to its goal
    EXPECT_EQ(Data(100, 1)->CurValue(), 3);
}
