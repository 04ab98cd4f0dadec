// The template viewer as the art is checked with it: the real binary, offscreen.
#include "common/BuiltAssets.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ShotRun.h"

namespace fs = std::filesystem;

namespace {

using Shot = testkit::ShotRun;

// Each test has its own asset root: Write puts templates in it, View points the program at it
// through STACKYARD_ASSETS, and the pixels of the resulting screenshot are what gets checked.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep runs apart, so tests running in parallel
        // never share a root or a shot.png.
        m_root =
            fs::temp_directory_path() / ("stackyard-view-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Write opens its file without creating parent folders, so both template folders must
        // exist before a test body runs.
        fs::create_directories(m_root / "ui/Prefab");
        fs::create_directories(m_root / "Prefab/Test");
        fs::create_directory_symlink(testkit::BuiltAssets() / "Atlas", m_root / "Atlas");
    }
    // remove_all deletes the Atlas symlink itself and does not follow it, so the built atlas it
    // points to survives.
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const std::string &rel, const std::string &text) { std::ofstream(m_root / rel) << text; }

    // The path is relative to the asset root and has no extension: Prefab/Test/Cube.json is viewed
    // as Prefab/Test/Cube.
    Shot View(const std::string &path) {
        std::string png = (m_root / "shot.png").string();
        const char *bin = std::getenv("STACKYARD_BIN");
        // The assignment in front of the command sets the variable for that one run only, and 2>&1
        // folds stderr into stdout.
        std::string cmd = "STACKYARD_ASSETS=" + m_root.string() + " " +
                          std::string(bin ? bin : STACKYARD_BINARY_DIR "/stackyard") + " --view " + path +
                          " --screenshot " + png + " 2>&1";
        return testkit::RunForShot(cmd, png);
    }

    fs::path m_root;
};

} // namespace

TEST_F(ViewerTest, SpriteIsShownOnTheBackdrop) {
    Shot shot = View("Atlas/UI/coin_02a");
    ASSERT_EQ(shot.status, 0) << shot.output;
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    auto centre = shot.At(270, 480), corner = shot.At(10, 10);
    EXPECT_GT(centre[0], 180) << "gold coin";
    EXPECT_LT(centre[2], 120);
    EXPECT_NEAR(corner[2], 235, 6) << "backdrop";
}

TEST_F(ViewerTest, ButtonTemplateIsShownOnTheCanvas) {
    Write("ui/Prefab/TestButton.json", R"({
        "name": "TestButton", "rect": true, "size": [500, 200],
        "components": [{"type": "Image", "color": "#27DA1D", "shape": "RoundedRect", "radius": 40}],
        "children": [{"name": "Label", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                      "components": [{"type": "Text", "text": "BUY", "fontSize": 90, "color": "#FFFFFF",
                                      "alignment": "MiddleCenter", "bold": true}]}]
    })");
    Shot shot = View("ui/Prefab/TestButton");
    ASSERT_EQ(shot.status, 0) << shot.output;
    // This point is 110 pixels left of the centre and 40 off its row, to land on the fill and not
    // on a letter.
    auto fill = shot.At(270 - 110, 480 + 40);
    EXPECT_NEAR(fill[0], 0x27, 3);
    EXPECT_NEAR(fill[1], 0xDA, 3);
    EXPECT_NEAR(fill[2], 0x1D, 3);
    int white = 0;
    for (int y = 460; y < 500; ++y) {
        for (int x = 220; x < 320; ++x) {
            auto p = shot.At(x, y);
            // The green fill has a red value of 39, so it fails the first comparison and only
            // near-white pixels of the text count.
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    }
    EXPECT_GT(white, 100) << "the label's letters";
}

TEST_F(ViewerTest, ModelTemplateIsFramedInFrontOfTheCamera) {
    Write("Prefab/Test/Cube.json", R"({
        "name": "Cube", "position": [40, 3, -7],
        "components": [{"type": "MeshRenderer", "mesh": "RoundedBox", "size": [2, 2, 2], "radius": 0.3,
                        "color": "#FF3030"}]
    })");
    Shot shot = View("Prefab/Test/Cube");
    ASSERT_EQ(shot.status, 0) << shot.output;
    // The template sits at x = 40, far from the origin, so red in the middle pixel shows that the
    // camera was aimed at the model.
    auto centre = shot.At(270, 480);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 90) << "the model, wherever its template put it, is in the middle";
}

TEST_F(ViewerTest, MissingTemplateFailsWithAMessage) {
    Shot shot = View("ui/Prefab/Nothing");
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.output.find("cannot view ui/Prefab/Nothing: no such template"), std::string::npos)
        << shot.output;
}

TEST_F(ViewerTest, AtlasPathShowsAContactSheetOfEverySprite) {
    Shot shot = View("Atlas/UI");
    ASSERT_EQ(shot.status, 0) << shot.output;
    EXPECT_EQ(shot.width, 1080);
    EXPECT_EQ(shot.height, 1920);
    int differing = 0;
    // A step of 8 gives 135 x 240 = 32400 samples, so the 3000 required below are a little over 9
    // percent of the sheet.
    for (int y = 0; y < shot.height; y += 8) {
        for (int x = 0; x < shot.width; x += 8) {
            auto p = shot.At(x, y);
            // Only blue is compared with the backdrop's 235; a sprite pixel with a similar blue
            // goes uncounted.
            differing += std::abs(p[2] - 235) > 20;
        }
    }
    EXPECT_GT(differing, 3000) << "sprites and names cover much of the backdrop";
}

TEST_F(ViewerTest, WorldSpaceOverlayFacesACameraFramedOnIt) {
    Write("ui/Prefab/TestOverlay.json", R"({
        "rect": true, "size": [400, 200], "scale": 0.003, "position": [12, 5, 30],
        "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
        "children": [{"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                      "components": [{"type": "Image", "color": "#FF00FF"}]}]
    })");
    Shot shot = View("ui/Prefab/TestOverlay");
    ASSERT_EQ(shot.status, 0) << shot.output;
    // The overlay is twice as wide as it is high, so at the full 540 pixels of width it is 270
    // high, covering rows 345 to 615; row 200 lies well outside.
    auto centre = shot.At(270, 480), above = shot.At(270, 200);
    EXPECT_EQ(centre, (std::array<int, 3>{255, 0, 255}));
    EXPECT_NE(above, (std::array<int, 3>{255, 0, 255})) << "the overlay fills the width, not the height";
}
