// The play-minute counter runs in the real game once the first floor earns.
#include "app/GameApp.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "host/AppDriver.h"

#include <gtest/gtest.h>

namespace {

// Steps the real game through simulated time in quarter seconds, first with no income and then
// with a floor unlocked, to show that play minutes count only once the farm earns.
void RunSeconds(GameApp &app, float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) {
        host::StepFrame(app, 0.25f);
    }
}

} // namespace

TEST(PlayMinutes, CountOnlyAfterTheFirstFloorEarns) {
    GameApp app;
    app.Start();
    // 90 s is longer than a minute, so a counter that ignored income would already show 1.
    RunSeconds(app, 90);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0) << "no floor built, no income";

    FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    ASSERT_NE(factory, nullptr);
    FloorInfo *first = factory->GetFloorInfoFromID(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->TryUnlock(false, false));
    ASSERT_GT(FactoryMgr::Instance().FactorysPerSecondIncome(), 0);
    // 61 s is 244 steps, just past one full minute and well short of two.
    RunSeconds(app, 61);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 1);
    EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 1);
}
