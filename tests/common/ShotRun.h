#pragma once
// A run of the real binary that saves a screenshot: its exit status, what it
// printed and the picture (render tests that start the game or its viewer).
#include <array>
#include <string>
#include <vector>

#include "common/CommandOutput.h"
#include "host/gl/PngFile.h"

namespace testkit {

struct ShotRun {
    int status = -1;
    std::string output;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Runs `command`, which saves its screenshot to `png`, and reads the picture.
inline ShotRun RunForShot(const std::string &command, const std::string &png) {
    ShotRun run;
    run.status = RunCommand(command, run.output);
    host::ReadPng(png, run.width, run.height, run.rgba);
    return run;
}

} // namespace testkit
