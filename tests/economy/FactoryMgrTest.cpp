// The factory manager: a fresh start, the frame of the current world only,
// the speed boost and auto-collect periods, navigation at the ends of a world,
// world lookup, the portal and the next world.
#include "EconomyFixture.h"
#include "economy/EconomyBonuses.h"
#include "framework/LocalSave.h"

using namespace economytest;

namespace {

// Drives the FactoryMgr singleton from outside: messages go in through Send, time goes in through
// Frame, and results are read from the manager, its factories and floors, the store and the bus
// recorder. InitManagers is called in each test body instead of in a SetUp, so a test can first
// write LocalSave values, load a table or install bonus sources that startup must see. The
// expected numbers rest on the default layout: world 100 holds factories 1 and 2 (floors 1 to 20),
// and world 101 starts at factory 3 with floor 21.
struct FactoryMgrTest : EconomyTest {
    BusRecorder bus{SendType::FactoryChange,     SendType::SpeedBoostOpen, SendType::AutoCollectOpen,
                    SendType::FactoryCoinChange, SendType::WorldChange,    SendType::FreshIncome,
                    SendType::RefreshNewWorld};
    FactoryMgr &mgr = FactoryMgr::Instance();
};

// Each bonus source doubles a floor's profit once its switch is on.
bool g_research = false;
bool g_ceo = false;
bool g_achievement = false;
// Research and CEO sources return a share that is added to 1, so 1.0 means twice the profit and 0
// means no change.
float ResearchDoubles(ProfitType t) { return g_research && t == ProfitType::ProductPrice ? 1.0f : 0.0f; }
float CEODoubles(CEOSkillType t) { return g_ceo && t == CEOSkillType::Profits ? 1.0f : 0.0f; }
// The achievement source returns the factor itself, so its neutral value is 1, not 0.
float AchievementDoubles(int) { return g_achievement ? 2.0f : 1.0f; }

} // namespace

TEST_F(FactoryMgrTest, IncomeTotalsFollowEveryProfitChange) {
    // The top bar and the offline reward read the cached totals, so a new research,
    // CEO or achievement profit must reach them at once, for every factory.
    EconomyBonuses::SetResearch(ResearchDoubles);
    EconomyBonuses::SetCEO(CEODoubles);
    EconomyBonuses::SetAchievement(AchievementDoubles);
    // All three switches are still off here, so the first baseline carries no bonus.
    InitManagers();
    Floor(1)->UpgradeSuccess();
    Floor(1)->UpgradeSuccess();
    Floor(11)->UpgradeSuccess(); // the factory not on screen
    struct Case {
        const char *source;
        bool *doubled;
        SendType message;
    };
    // The switches are not reset between passes, so the doublings stack (x2, x4, x8). That is why
    // every pass reads its own baseline before switching the next source on.
    const Case cases[] = {
        {"research", &g_research, SendType::ResearchRefresh},
        {"CEO", &g_ceo, SendType::CEOUpgrade},
        {"achievement", &g_achievement, SendType::AchievementProfitChange},
    };
    for (const Case &c : cases) {
        // Floor 1 is the one built floor of factory 1, so its own figure must equal the factory's
        // cached sum, which is compared with it below.
        double live = Floor(1)->GetPerSecondIncome();
        double total = mgr.FactorysPerSecondIncome();
        double other = Factory(2)->FloorsPerSecondIncome;
        // With an income of 0 the check "twice as much" would hold without any refresh having
        // happened.
        ASSERT_GT(other, 0) << c.source;
        bus.Clear();
        *c.doubled = true;
        // Flipping the switch alone changes no cached total; this message is what makes the floors
        // and sums be worked out again.
        Send::SendMsg(c.message);
        EXPECT_DOUBLE_EQ(Floor(1)->GetPerSecondIncome(), 2 * live) << c.source;
        EXPECT_DOUBLE_EQ(Factory(1)->FloorsPerSecondIncome, 2 * live) << c.source;
        EXPECT_DOUBLE_EQ(Factory(2)->FloorsPerSecondIncome, 2 * other) << c.source;
        EXPECT_DOUBLE_EQ(mgr.FactorysPerSecondIncome(), 2 * total) << c.source;
        EXPECT_GE(bus.Count(SendType::FreshIncome), 1u) << c.source;
        // The offline reward pays the new figure: income x 100 s x the offline rate 0.1.
        Factory(1)->SetCoin(0);
        Send::SendMsg(SendType::OfflineTimeGain, {int64_t{100}});
        // The tolerance of 1 covers the rounding of factory cash to whole numbers.
        EXPECT_NEAR(Factory(1)->Coin(), 2 * live * 100 * 0.1, 1) << c.source;
    }
    // The stubs read globals that stay true after this test, so leaving them installed would
    // double the profits of later tests.
    EconomyBonuses::SetResearch(nullptr);
    EconomyBonuses::SetCEO(nullptr);
    EconomyBonuses::SetAchievement(nullptr);
}

TEST_F(FactoryMgrTest, FreshInstallStartsInWorld100OnFactory1Silently) {
    InitManagers();
    EXPECT_EQ(mgr.CurFactoryID(), 1);
    EXPECT_EQ(mgr.CurWorldID(), 100);
    ASSERT_NE(mgr.RefWorld(), nullptr);
    EXPECT_EQ(mgr.RefWorld()->Index, 100);
    EXPECT_EQ(mgr.FactoryDic().size(), 3u);
    // Choosing the start factory during startup must not look like a move to another factory, so
    // no message is posted.
    EXPECT_EQ(bus.Count(SendType::FactoryChange), 0u);
    // Counts the factories of the current world, 1 and 2, whereas FactoryDic above holds those of
    // every world.
    EXPECT_EQ(mgr.GetPointCount(), 2);
    EXPECT_EQ(mgr.GetCurrentMap()->MapName, "Factory_Chicken");
    EXPECT_FALSE(mgr.HasIncome());
}

TEST_F(FactoryMgrTest, StoredFactoryAndWorldAreRestored) {
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", 3);
    // The two keys must agree: a stored factory outside the current world's range is pulled back
    // into it on load, so factory 3 needs world 101.
    LocalSave::SetInt("CUR_WORLD_ID_KEY", 101);
    InitManagers();
    EXPECT_EQ(mgr.CurFactoryID(), 3);
    EXPECT_EQ(mgr.RefWorld()->StartFactory, 3);
    mgr.SetCurFactoryID(2);
    EXPECT_EQ(LocalSave::GetInt("CURRENT_FACTORY_ID_KEY", 0), 2);
    // The recorder was listening during InitManagers too, so a count of 1 also proves that
    // restoring posted nothing.
    EXPECT_EQ(bus.Count(SendType::FactoryChange), 1u);
}

TEST_F(FactoryMgrTest, OnlyTheCurrentWorldAdvances) {
    InitManagers();
    Floor(1)->UpgradeSuccess();
    // Floor 21 belongs to factory 3 in world 101. It is built, so only its world can keep it from
    // producing.
    Floor(21)->UpgradeSuccess();
    // A level 1 floor needs 2 s per item, so ten seconds are ample for floor 1 to produce.
    for (int i = 0; i < 10; ++i) {
        Frame(1);
    }
    EXPECT_FALSE(Factory(1)->TotalProductList().empty());
    EXPECT_TRUE(Factory(3)->TotalProductList().empty());
}

TEST_F(FactoryMgrTest, SpeedBoostLastsThreeHundredUpdates) {
    InitManagers();
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(mgr.BoostOpen());
    EXPECT_EQ(mgr.GetBoostSpeedMul(), 3.0f);
    EXPECT_EQ(bus.Last(SendType::SpeedBoostOpen)->args[0].AsBool(), true);
    // Starts at 1 and so runs 299 frames, which leaves exactly one of the 300.
    for (int i = 1; i < 300; ++i) {
        Frame(1);
    }
    EXPECT_TRUE(mgr.BoostOpen());
    EXPECT_EQ(mgr.GetBoostTime(), 1);
    Frame(1);
    EXPECT_FALSE(mgr.BoostOpen());
    EXPECT_EQ(mgr.GetBoostSpeedMul(), 1.0f);
    auto msgs = bus.Of(SendType::SpeedBoostOpen);
    // Must stop the test on a mismatch, because msgs[1] is read next.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_FALSE(msgs[1].args[0].AsBool());
    // Further frames with the boost already closed must not post the closing message again.
    for (int i = 0; i < 10; ++i) {
        Frame(1);
    }
    EXPECT_EQ(bus.Count(SendType::SpeedBoostOpen), 2u);
}

TEST_F(FactoryMgrTest, IncomeFigureFollowsTheSpeedBoost) {
    // The total income per second counts the speed boost while it runs, and only then:
    // an upgrade made during the boost must not leave the figure tripled afterwards.
    InitManagers();
    Floor(1)->UpgradeSuccess();
    double normal = mgr.FactorysPerSecondIncome();
    ASSERT_GT(normal, 0);
    // Drops the messages of the upgrade above, so the count below belongs to the boost alone.
    bus.Clear();
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_DOUBLE_EQ(mgr.FactorysPerSecondIncome(), normal * 3);
    EXPECT_EQ(bus.Count(SendType::FreshIncome), 1u);
    // This upgrade caches a figure that already includes the factor 3. The end of the boost
    // therefore has to recompute the sums; merely clearing the flag would leave them tripled.
    Floor(1)->UpgradeSuccess();
    double boosted = mgr.FactorysPerSecondIncome();
    for (int i = 0; i < 300; ++i) {
        Frame(1);
    }
    ASSERT_FALSE(mgr.BoostOpen());
    EXPECT_DOUBLE_EQ(mgr.FactorysPerSecondIncome(), boosted / 3);
    EXPECT_DOUBLE_EQ(Factory(1)->FloorsPerSecondIncome, boosted / 3);
}

TEST_F(FactoryMgrTest, ReopeningTheBoostRestartsItsClock) {
    InitManagers();
    Send::SendMsg(SendType::OpenBoost);
    for (int i = 0; i < 200; ++i) {
        Frame(1);
    }
    Send::SendMsg(SendType::OpenBoost);
    // 100 were left after 200 frames. Reopening sets the clock back to 300 and does not add up to
    // 400.
    EXPECT_EQ(mgr.GetBoostTime(), 300);
}

TEST_F(FactoryMgrTest, AutoCollectCollectsAtOnceThenEverySecondForTenMinutes) {
    InitManagers();
    Factory(1)->SetCoin(100);
    Factory(2)->SetCoin(50);
    Factory(3)->SetCoin(7); // another world: left alone
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_TRUE(mgr.AutoCollect());
    // 100 + 50 from the two factories of world 100, paid by the opening message itself before any
    // frame has run.
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(Factory(3)->Coin(), 7);
    EXPECT_EQ(bus.Last(SendType::AutoCollectOpen)->args[0].AsBool(), true);
    Factory(1)->SetCoin(10);
    // Half a second is not yet a full collecting step, so the 10 stays in the factory until the
    // second half arrives.
    Frame(0.5f);
    EXPECT_EQ(Gold(), 150);
    Frame(0.5f);
    EXPECT_EQ(Gold(), 160);
    // 1196 half seconds are 598 s; with the second already spent that makes 599 of 600.
    for (int i = 0; i < 1196; ++i) {
        Frame(0.5f);
    }
    EXPECT_TRUE(mgr.AutoCollect());
    EXPECT_EQ(mgr.GetCollectTime(), 1);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FALSE(mgr.AutoCollect());
    EXPECT_FALSE(bus.Last(SendType::AutoCollectOpen)->args[0].AsBool());
    // One message for opening and one for closing; the collections in between post none of this
    // type.
    EXPECT_EQ(bus.Count(SendType::AutoCollectOpen), 2u);
}

TEST_F(FactoryMgrTest, NavigationAtTheEndsOfAWorld) {
    InitManagers();
    // Factory 1: previous none; next needs its first floor built.
    EXPECT_EQ(mgr.GetNextFactoryID(false), 0);
    EXPECT_EQ(mgr.GetNextFactoryID(true), 0);
    EXPECT_FALSE(mgr.IsShowNextWorld());
    EXPECT_FALSE(mgr.IsShowPreWorld());
    // The first built floor opens factory 1, and only an opened factory lets the player move on.
    Floor(1)->UpgradeSuccess();
    EXPECT_EQ(mgr.GetNextFactoryID(true), 2);
    EXPECT_EQ(mgr.GetNextFactory(true), Factory(2));
    mgr.SetCurFactoryID(2);
    EXPECT_EQ(mgr.GetNextFactoryID(false), 1);
    EXPECT_TRUE(mgr.IsShowPreWorld());
    // Opens factory 2 as well, so the 0 below comes from the end of the world and not from an
    // unbuilt factory. Factory 3 exists but lies in world 101.
    Floor(11)->UpgradeSuccess();
    // The world's last factory: no next factory, the portal shows instead.
    EXPECT_EQ(mgr.GetNextFactoryID(true), 0);
    EXPECT_TRUE(mgr.IShowPortalworld());
    EXPECT_TRUE(mgr.IsCanPortal());
    // Once the player is in the portal its entry is hidden, while the way back to factory 1 still
    // works.
    mgr.SetInPortal(true);
    EXPECT_FALSE(mgr.IShowPortalworld());
    EXPECT_EQ(mgr.GetNextFactory(false), Factory(1));
    EXPECT_EQ(mgr.GetNextFactory(true), nullptr);
    // The "none" answer 0 is looked up like any factory number, which gives nullptr and this log
    // line.
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "FactoryInfo is null: 0"));
}

TEST_F(FactoryMgrTest, WorldLookupAndTheNextWorld) {
    InitManagers();
    EXPECT_EQ(mgr.GetWorldID(1), 100);
    EXPECT_EQ(mgr.GetWorldID(2), 100);
    EXPECT_EQ(mgr.GetWorldID(3), 101);
    EXPECT_EQ(mgr.GetWorldID(99), 101); // beyond every world: the last one
    EXPECT_EQ(mgr.GetPortalID(), 100);
    // Moves to the row with the next index, stores the world and makes that world's StartFactory
    // the current factory.
    mgr.EnterNextWorld();
    EXPECT_EQ(mgr.CurWorldID(), 101);
    EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY", 0), 101);
    EXPECT_EQ(mgr.CurFactoryID(), 3);
    // The message carries the new factory's number, not the world's.
    EXPECT_EQ(bus.Last(SendType::WorldChange)->args[0].AsInt(), 3);
    EXPECT_EQ(bus.Count(SendType::FactoryChange), 1u);
    EXPECT_FALSE(mgr.IsCanPortal());
    EXPECT_FALSE(mgr.IShowPortalworld());
    // Past the last world there is nowhere to go: nothing changes.
    mgr.EnterNextWorld();
    EXPECT_EQ(mgr.CurWorldID(), 101);
    // The failed lookup of the next row must leave the current row in place, or later world checks
    // would have nothing to read.
    EXPECT_NE(mgr.RefWorld(), nullptr);
}

TEST_F(FactoryMgrTest, MissingWorldRowTreatsEveryFactoryAsCurrent) {
    LocalSave::SetInt("CUR_WORLD_ID_KEY", 555);
    InitManagers();
    EXPECT_EQ(mgr.RefWorld(), nullptr);
    EXPECT_FALSE(mgr.IShowPortalworld());
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "RefWorld is null!"));
    EXPECT_EQ(mgr.GetPortalID(), 100);
    // Floor 21 would stand still in world 100. Without a row there is no factory range to limit
    // the frame, so factory 3 advances too.
    Floor(21)->UpgradeSuccess();
    for (int i = 0; i < 5; ++i) {
        Frame(1);
    }
    EXPECT_FALSE(Factory(3)->TotalProductList().empty());
}

TEST_F(FactoryMgrTest, WorldRowWithItsRangeBackwardsAdvancesNoFactory) {
    // A typo in the world table (first factory after the last) must not run the frame off the map.
    LoadText<RefWorld>("worlds\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n100\t1\tCoop\t3\t1\n");
    // Must follow the table load, because startup looks up the row of the current world.
    InitManagers();
    Floor(1)->UpgradeSuccess();
    Floor(21)->UpgradeSuccess();
    for (int i = 0; i < 5; ++i) {
        Frame(1);
    }
    // Factories 1 and 3 are the two ends of the reversed range, so neither end may be advanced by
    // itself.
    EXPECT_TRUE(Factory(1)->TotalProductList().empty());
    EXPECT_TRUE(Factory(3)->TotalProductList().empty());
}

TEST_F(FactoryMgrTest, OfflineGainCreditsFactoriesOfEveryWorld) {
    InitManagers();
    Floor(1)->UpgradeSuccess();
    // In contrast to frames and auto-collect, the offline credit is not limited to the current
    // world.
    Floor(21)->UpgradeSuccess();
    Send::SendMsg(SendType::OfflineTimeGain, {int64_t{100}});
    EXPECT_EQ(Factory(1)->Coin(), 100);                           // 10/s x 100 s x 0.1
    // The expected value uses 0.1f because the float differs from 0.1 by about 1.5e-8 of its
    // value. Rounding hides that in the 100 above, but at 1e22 EXPECT_DOUBLE_EQ would notice it.
    EXPECT_DOUBLE_EQ(Factory(3)->Coin(), 1e20 * 10 * 100 * 0.1f); // floor 21: 1e20 x 20 per 2 s
}

TEST_F(FactoryMgrTest, CompletionAndBuildHints) {
    InitManagers();
    // The argument is a zero-based position: 0 means factory 1, and 5 asks for factory 6, as the
    // log line below shows.
    EXPECT_FALSE(mgr.IsFactoryInfoComplete(0));
    Factory(1)->UnlockAll();
    EXPECT_TRUE(mgr.IsFactoryInfoComplete(0));
    EXPECT_FALSE(mgr.IsFactoryInfoComplete(1));
    EXPECT_FALSE(mgr.IsFactoryInfoComplete(5));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "factoryInfo is null : 6"));
    EXPECT_EQ(mgr.GetUnlcokFloorCount(), 10);
    mgr.SetCurFactoryID(2);
    EXPECT_EQ(mgr.GetUnlcokFloorCount(), 0);
    // Exactly the price of floor 11: 10^12 x 2 x 4.
    SetGold(8e12);
    EXPECT_TRUE(mgr.IsLastFloorCanUnlock());
    Floor(11)->TryUnlock(false, false); // countdown started: no hint
    // Refills the wallet after the purchase, so the missing hint can only come from the running
    // countdown.
    SetGold(8e12);
    EXPECT_FALSE(mgr.IsLastFloorCanUnlock());
    mgr.UnlockAll();
    EXPECT_EQ(bus.Count(SendType::RefreshNewWorld), 1u);
    // Factory 3 lies outside the current world, so this shows that UnlockAll reaches past it.
    EXPECT_TRUE(Factory(3)->IsCompleted());
}

TEST_F(FactoryMgrTest, ClearMsgRemovesEveryListener) {
    InitManagers();
    // A built floor and waiting cash give the offline credit and the auto-collect something to
    // change if a listener were left.
    Floor(1)->UpgradeSuccess();
    Factory(1)->SetCoin(40);
    mgr.ClearMsg();
    bus.Clear();
    for (SendType t :
         {SendType::SaveGame, SendType::OpenBoost, SendType::CEOUpgrade, SendType::ResearchRefresh,
          SendType::OpenAutoCollect, SendType::TrySetTotalSecondIncome, SendType::AchievementProfitChange}) {
        Send::SendMsg(t);
    }
    // Sent apart from the loop because it carries the seconds away; a remaining listener would add
    // 100 to the 40.
    Send::SendMsg(SendType::OfflineTimeGain, {int64_t{100}});
    EXPECT_FALSE(mgr.BoostOpen());
    EXPECT_FALSE(mgr.AutoCollect());
    EXPECT_EQ(Factory(1)->Coin(), 40); // neither collected nor credited offline
    // SaveGame would have written this key, so its absence shows that the save listener is gone.
    EXPECT_FALSE(LocalSave::HasKey("Factory_FACTORY_COIN_KEY1"));
    EXPECT_EQ(bus.Count(SendType::FreshIncome), 0u);
    mgr.InitMsg(); // and they come back
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(mgr.BoostOpen());
}
