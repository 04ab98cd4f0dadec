/*
 * Gives each test its own temporary folder as the asset root, filled with the few templates that
 * windows need: mask, close button and a UI root with four layers. A test adds its window
 * templates with Write or WriteWindow, then creates the UI root itself, opens windows and moves
 * time forward with Step or StepFor. Templates must be on disk before the code that loads them
 * runs. TearDown deletes the folder again.
 */
#pragma once
// A scratch assets folder for window tests: fixture templates written on the
// fly, the ui types registered, time stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/FrameStepper.h"
#include "host/AssetRoot.h"
#include "host/GameTime.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/Scene.h"
#include "host/ui/TweenRunner.h"
#include "host/ui/UiComponents.h"
#include "ui/UiSetup.h"

#include "host/Log.h"

// How many captured lines equal `text` exactly (any level).
inline size_t CountText(const host::LogCapture &log, std::string_view text) {
    size_t n = 0;
    for (const host::LogLine &line : log.Lines()) {
        n += line.text == text ? 1 : 0;
    }
    return n;
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel test runs from writing into each other's
        // folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("stackyard-ui-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir / "ui" / "Prefab");
        Write("ui/Prefab/WindowMask.json",
              R"({"rect": true, "layer": "UI", "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}]})");
        Write("ui/Prefab/WindowClose.json",
              R"({"rect": true, "layer": "UI", "components": [{"type": "Image"}, {"type": "Button"}]})");
        // The sorting orders 10, 20 and 30 leave Normal at the bottom and stack Modal, Tips and
        // System above it.
        Write("ui/Prefab/UIRootTwoD.json", R"({"components": [{"type": "UIRootTwoD"}], "children": [
            {"name": "Normal", "rect": true, "components": [{"type": "Canvas"}]},
            {"name": "Modal", "rect": true, "components": [{"type": "Canvas", "sortingOrder": 10}]},
            {"name": "Tips", "rect": true, "components": [{"type": "Canvas", "sortingOrder": 20}]},
            {"name": "System", "rect": true, "components": [{"type": "Canvas", "sortingOrder": 30}]}]})");
        host::SetAssetRoot(m_dir.string());
        host::RegisterUiComponents();
        UiSetup::RegisterTypes();
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a folder that cannot be deleted does not throw and so does
        // not fail the test.
        std::filesystem::remove_all(m_dir, ec);
    }

    void Write(const std::string &path, const std::string &text) {
        std::filesystem::create_directories((m_dir / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything can load it.
        std::ofstream(m_dir / path) << text;
    }
    // A window template with the given WindowInfo fields (a JSON object body).
    void WriteWindow(const std::string &cls, const std::string &info, const std::string &file = {}) {
        // The file is named after the class unless `file` is given, which lets one class have
        // several templates. The comma is added only when `info` has fields, so pass them without
        // a leading comma or braces.
        Write("ui/Win_" + (file.empty() ? cls : file) + ".json",
              R"({"rect": true, "layer": "UI", "components": [{"type": "Window", "class": ")" + cls +
                  R"("}, {"type": "WindowInfo")" + (info.empty() ? "" : ", " + info) +
                  R"(}], "children": [{"name": "Root", "components": [{"type": "Image"}]}]})");
    }

    // One frame of `dt` seconds of real time (game time follows unless paused).
    void Step(float dt) { testkit::StepFrame(dt); }
    void StepFor(float seconds, float dt = 1.0f / 60.0f) { testkit::StepFor(seconds, dt); }

    std::filesystem::path m_dir;
};
