// The rating question: opens once floor 1 reaches level 15; a yes goes to the platform.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/WindowHooks.h"
#include "host/Log.h"
#include "meta/RateMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks when the rating window opens by recording the class name of every window the hook
// reports. The question is reached in two ways: by a ShowRate message carrying floor and level,
// and by real floor upgrades that lead to such a question. Agreeing is tested apart from both, by
// calling ShowRate directly and reading the log.
class RateMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        WindowHooks::Install([this](std::string_view cls) { opened.emplace_back(cls); }, [](int) {});
        RateMgr::Instance().Init();
    }
    // The hook's lambda captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { WindowHooks::Uninstall(); }
    std::vector<std::string> opened;
};

TEST_F(RateMgrTest, OpensOnlyForFloorOneAtLevelFifteen) {
    struct Case {
        int floor, level;
        bool opens;
    };
    // Levels 14 and 16 both stay silent, so the level must equal 15 rather than reach at least 15.
    for (Case c : {Case{1, 14, false}, Case{1, 16, false}, Case{2, 15, false}, Case{1, 15, true}}) {
        opened.clear();
        Send::SendMsg(SendType::ShowRate, {c.floor, c.level});
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.floor << "/" << c.level;
        if (c.opens) {
            EXPECT_EQ(opened.front(), "RateWindow");
        }
    }
}

TEST_F(RateMgrTest, ClearStopsListening) {
    // The message sent next is the one that opens the window while the manager listens.
    RateMgr::Instance().Clear();
    Send::SendMsg(SendType::ShowRate, {1, 15});
    EXPECT_TRUE(opened.empty());
}

// The floors ask only while factory 1's second floor is locked.
TEST_F(RateMgrTest, PromptAtLevelFifteenOnlyWhileFloorTwoIsLocked) {
    LoadTable<RefWorld>("world\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n100\t1\tHen\t1\t1\n");
    LoadTable<RefProduct>("product\nLv\tSpeed\n1\t0.55\n");
    LoadTable<RefFloor>(
        "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
        "1\t1\t1\t0\tChicken\t1\tEgg\t1\n"
        "2\t1\t1\t0\tChicken\t2\tEgg\t1\n");
    CurrencyMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    // The list counts from 0, so entry 0 is floor 1.
    FloorInfo *first = FactoryMgr::Instance().GetCurrentFactory()->FloorDic()[0].get();
    FloorInfo *second = FactoryMgr::Instance().GetCurrentFactory()->FloorDic()[1].get();
    auto rateWindows = [this] { return std::count(opened.begin(), opened.end(), "RateWindow"); };
    // Floors start at level 0 and each upgrade adds one, so the level equals lv after each pass.
    // The count must still be 1 at level 16.
    for (int lv = 1; lv <= 16; ++lv) {
        first->UpgradeSuccess();
        EXPECT_EQ(rateWindows(), lv >= 15 ? 1 : 0) << "level " << lv;
    }
    // The same level reached again after floor 2 was built asks nothing.
    first->SetLevel(14);
    second->UpgradeSuccess();
    first->UpgradeSuccess();
    EXPECT_EQ(first->Level(), 15);
    EXPECT_EQ(rateWindows(), 1);
}

TEST_F(RateMgrTest, YesHandsOverToThePlatform) {
    host::LogCapture log;
    RateMgr::Instance().ShowRate();
    // The desktop names the phone's helper call and does nothing else.
    EXPECT_TRUE(log.Contains("com.aar.rate.RateUtils.ShowRate"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
