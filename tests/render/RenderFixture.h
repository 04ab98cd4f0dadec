#pragma once
// Render tests draw a small scene with the real renderer offscreen and check
// the pixels that matter.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/render/FramePlan.h"
#include "host/scene/Scene.h"

class RenderTest : public ::testing::Test {
protected:
    static constexpr int W = 270;
    static constexpr int H = 480;

    void SetUp() override {
        ASSERT_TRUE(m_window.Open(W, H));
        ASSERT_TRUE(m_renderer.Attach(m_window.Handle()));
        m_renderer.SetScene(&m_scene);
    }
    void TearDown() override {
        // STACKYARD_RENDER_SHOTS=DIR keeps every test's last frame for a look.
        if (const char *dir = std::getenv("STACKYARD_RENDER_SHOTS");
            dir && m_renderer.LastPlan().pixelWidth > 0) {
            const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
            m_renderer.SavePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() +
                               ".png");
        }
        m_renderer.Detach();
        m_window.Close();
    }

    void Render() { m_renderer.Draw(W, H); }
    // The pixel at (x, y), y from the top.
    std::array<int, 4> Pixel(int x, int y) {
        unsigned char p[4] = {};
        EXPECT_TRUE(m_renderer.ReadPixel(x, y, p));
        return {p[0], p[1], p[2], p[3]};
    }

    host::Scene m_scene;
    host::OffscreenWindow m_window;
    host::GlRenderer m_renderer;
};

// Colour channels within `tolerance` of the expected ones.
inline ::testing::AssertionResult Near(const std::array<int, 4> &got, int r, int g, int b,
                                       int tolerance = 8) {
    if (std::abs(got[0] - r) <= tolerance && std::abs(got[1] - g) <= tolerance &&
        std::abs(got[2] - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << got[0] << ", " << got[1] << ", " << got[2]
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}
