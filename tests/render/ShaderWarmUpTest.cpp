// The first launch's shader warm-up, the real binary offscreen: with an empty
// cache folder the five helpers draw (frame 1's states, then later frames') and
// the stamp is written once they all went through; the next start
// finds the stamp and warms nothing; with Mesa's cache switched off there is
// no warm-up. Without helpers the renderer's own context draws frame 1's states
// on a thread of its own first. The first frame is the same, pixel for pixel,
// in all three.
#include "common/BuiltAssets.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ShotRun.h"
#include "common/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Start = testkit::ShotRun;

// Logged once the helpers also drew the states later frames use.
const std::string LATER = "shader warm-up for later frames";

// One start to its first frame; `cache` is the environment naming Mesa's cache.
Start FirstFrame(const testkit::TempDir &dir, const std::string &name, const std::string &cache) {
    std::string png = dir.File(name + ".png");
    const char *bin = std::getenv("STACKYARD_BIN");
    std::string cmd =
        "env -u MESA_SHADER_CACHE_DISABLE -u MESA_GLSL_CACHE_DISABLE -u MESA_SHADER_CACHE_DIR " + cache +
        " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STACKYARD_ASSETS=" +
        testkit::BuiltAssets().string() + " " + std::string(bin ? bin : STACKYARD_BINARY_DIR "/stackyard") +
        " --frames 1 --dt 0.016 --log-level info --data-dir " + dir.File(name + "-data") + " --screenshot " +
        png + " 2>&1";
    return testkit::RunForShot(cmd, png);
}

// Noted beside on the start-up line when the renderer's context drew frame 1's states ahead.
const std::string PRIMED = "first-frame states ";

// The helpers noted beside on the start-up line.
int WarmUps(const std::string &output) {
    int count = 0;
    for (int g = 1; g <= 9; ++g) {
        count += output.find("warm-up " + std::to_string(g) + " ") != std::string::npos;
    }
    return count;
}

} // namespace

TEST(ShaderWarmUp, FirstLaunchWarmsUpOnceAndDrawsTheSameFrame) {
    testkit::TempDir dir("warm-up");
    fs::create_directories(dir.File("cache"));
    const std::string cache = "MESA_SHADER_CACHE_DIR=" + dir.File("cache");

    Start first = FirstFrame(dir, "first", cache);
    ASSERT_EQ(first.status, 0) << first.output;
    if (first.output.find("Mesa") == std::string::npos) {
        GTEST_SKIP() << "not Mesa: no warm-up";
    }
    EXPECT_EQ(WarmUps(first.output), 5) << first.output;
    EXPECT_NE(first.output.find(LATER), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find(PRIMED), std::string::npos) << "helpers did it: " << first.output;
    EXPECT_TRUE(fs::exists(dir.File("cache/stackyard-first-frame-shaders")));

    Start second = FirstFrame(dir, "second", cache);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(WarmUps(second.output), 0) << "the stamp is found: " << second.output;
    EXPECT_EQ(second.output.find(LATER), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(PRIMED), std::string::npos) << second.output;

    Start off = FirstFrame(dir, "off", "MESA_SHADER_CACHE_DISABLE=true");
    ASSERT_EQ(off.status, 0) << off.output;
    EXPECT_EQ(WarmUps(off.output), 0) << off.output;
    EXPECT_EQ(off.output.find(LATER), std::string::npos) << off.output;
    EXPECT_NE(off.output.find(PRIMED), std::string::npos) << off.output;

    ASSERT_GT(first.width, 0);
    EXPECT_EQ(first.width, off.width);
    EXPECT_EQ(first.height, off.height);
    EXPECT_TRUE(first.rgba == off.rgba) << "frame 1 after a warm-up differs from one without";
    EXPECT_TRUE(second.rgba == off.rgba);
}
