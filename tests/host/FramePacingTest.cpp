// The frame record behind STACKYARD_FRAME_TRACE: its CSV rows carry what was
// noted in each frame, and the summary names hitches and the worst frame's notes.
#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "host/FramePacing.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string &path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(FramePacingTest, NotesGoWithTheirFrameIntoTheCsvAndTheHitchIntoTheSummary) {
    testkit::TempDir dir("pacing");
    const std::string csv = dir.File("frames.csv");
    host::FramePacing::RecordTo(csv);
    ASSERT_TRUE(host::FramePacing::Enabled());
    host::FramePacing::Begin(); // frame 0 (start-up, left out of the figures)
    host::FramePacing::Begin(); // frame 1: a window opens and is tapped in
    host::FramePacing::Note("open", "ShopWindow");
    host::FramePacing::Note("tap \"buy\",", "Root/btn");
    // Far past a hitch even on a loaded machine; every other frame is empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    host::FramePacing::Begin(); // frame 2: a note longer than a frame keeps
    host::FramePacing::Note(std::string(300, 'x'));
    host::FramePacing::Begin();
    const std::string summary = host::FramePacing::Finish();

    EXPECT_NE(summary.find("over 33 ms"), std::string::npos) << summary;
    EXPECT_EQ(summary.find(" 0 over 33 ms"), std::string::npos) << summary;
    // The worst frame comes first, with its notes.
    EXPECT_NE(summary.find("#1 "), std::string::npos) << summary;
    EXPECT_NE(summary.find("; open ShopWindow; tap \"buy\", Root/btn)"), std::string::npos) << summary;

    const std::vector<std::string> rows = Lines(csv);
    ASSERT_EQ(rows.size(), 4u); // header and three ended frames
    EXPECT_NE(rows[0].find(",note"), std::string::npos);
    EXPECT_NE(rows[1].find(",\"\""), std::string::npos) << rows[1];
    // Quoted, its own quotes turned to apostrophes, so its comma does not split the row.
    EXPECT_NE(rows[2].find(",\"open ShopWindow; tap 'buy', Root/btn\""), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find(",\"" + std::string(host::FramePacing::NOTE_CHARS, 'x') + "\""),
              std::string::npos);
    EXPECT_EQ(rows[3].find(std::string(host::FramePacing::NOTE_CHARS + 1, 'x')), std::string::npos);
}

TEST(FramePacingTest, NothingIsRecordedBeforeAFrameBegins) {
    testkit::TempDir dir("pacing");
    host::FramePacing::RecordTo(dir.File("frames.csv"));
    host::FramePacing::Note("lost"); // no frame yet: dropped, no crash
    host::FramePacing::Add(host::FramePart::Draw, 5000);
    EXPECT_EQ(host::FramePacing::Finish(), "");
}
