// The drawn bot run: a few seconds of a first launch drawn by the real renderer
// offscreen, every frame in the trace with what happened in it.
#include <gtest/gtest.h>

#include "autoplay/DrawnRun.h"
#include "common/TempDir.h"

#include <fstream>
#include <string>

TEST(DrawnRunTest, AFreshSaveIsPlayedAndDrawnWithItsWindowsAndTapsNoted) {
    testkit::TempDir dir("drawn");
    setenv("STACKYARD_FRAME_TRACE", "", 1); // the report folder's frames.csv
    autoplay::DrawnPlan plan;
    plan.out = dir.path;
    plan.dt = 0.05f;
    plan.playSeconds = 4; // 80 frames of play after the loading screen
    ASSERT_EQ(autoplay::RunDrawn(plan), 0);

    std::ifstream csv(dir.File("frames.csv"));
    ASSERT_TRUE(csv.good());
    int rows = 0;
    bool mainOpened = false, tapped = false;
    for (std::string line; std::getline(csv, line); ++rows) {
        mainOpened |= line.find("open MainWindow") != std::string::npos;
        tapped |= line.find("build Factory_") != std::string::npos; // the first floor, by a tap
    }
    EXPECT_GE(rows, 80);
    EXPECT_TRUE(mainOpened);
    EXPECT_TRUE(tapped);
}
