// The running game sends every message with the argument kinds its type
// declares: a few minutes of play with building, upgrading, collecting and
// a focus loss log no argument mismatch.
#include "app/GameApp.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "host/AppDriver.h"
#include "host/Log.h"

#include <gtest/gtest.h>

namespace {

void RunSeconds(GameApp &app, float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) {
        host::StepFrame(app, 0.25f);
    }
}

} // namespace

TEST(SentArguments, PlayLogsNoArgumentMismatch) {
    host::LogCapture log;
    GameApp app;
    app.Start();
    RunSeconds(app, 5);
    FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    ASSERT_NE(factory, nullptr);
    CurrencyMgr::Instance().AddCoin(1e6);
    CurrencyMgr::Instance().AddDiamond(100);
    for (int id = 1; id <= 3; ++id) {
        FloorInfo *floor = factory->GetFloorInfoFromID(id);
        ASSERT_NE(floor, nullptr);
        floor->TryUnlock(true, false);
        RunSeconds(app, 2);
        floor->TryUpgrade();
    }
    RunSeconds(app, 60);
    factory->CollectCoin();
    app.FocusChanged(false);
    app.FocusChanged(true);
    RunSeconds(app, 5);
    std::vector<std::string> mismatches;
    for (const host::LogLine &line : log.Lines()) {
        if (line.text.rfind("Send ", 0) == 0) {
            mismatches.push_back(line.text);
        }
    }
    EXPECT_EQ(mismatches, std::vector<std::string>{});
    EXPECT_GT(factory->GetFloorInfoFromID(1)->Level(), 1) << "the play reached an upgrade";
}
