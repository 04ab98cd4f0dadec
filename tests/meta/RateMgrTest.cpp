// The rating question: opens once floor 1 reaches level 15; a yes goes to the platform.
#include "MetaFixture.h"

#include "framework/WindowHooks.h"
#include "host/Log.h"
#include "meta/RateMgr.h"

#include <string>
#include <vector>

namespace {

class RateMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        WindowHooks::Install([this](std::string_view cls) { opened.emplace_back(cls); }, [](int) {});
        RateMgr::Instance().Init();
    }
    void TearDown() override { WindowHooks::Uninstall(); }
    std::vector<std::string> opened;
};

TEST_F(RateMgrTest, OpensOnlyForFloorOneAtLevelFifteen) {
    struct Case {
        int floor, level;
        bool opens;
    };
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
    RateMgr::Instance().Clear();
    Send::SendMsg(SendType::ShowRate, {1, 15});
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateMgrTest, YesHandsOverToThePlatform) {
    host::LogCapture log;
    RateMgr::Instance().ShowRate();
    EXPECT_TRUE(log.Contains("ShowRate"));
}

} // namespace
