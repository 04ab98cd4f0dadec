// GlFrameQueue: how many frames the driver may hold undrawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <epoxy/gl.h>
#include <string>

#include "RenderFixture.h"
#include "host/gl/GlFrameQueue.h"

using host::gl::GlFrameQueue;

// A current context for the fences: the renderer's, once it drew a frame.
class FrameQueueTest : public RenderTest {
protected:
    void SetUp() override {
        // A limit inherited from the shell would keep the queue on even after SetEnabled(false),
        // so it is cleared first.
        unsetenv(GlFrameQueue::ENV_LIMIT);
        RenderTest::SetUp();
        Render();
    }
    void TearDown() override {
        // Deleting fences needs their context current, so this comes before the base class's
        // tear-down.
        m_queue.Release();
        unsetenv(GlFrameQueue::ENV_LIMIT);
        RenderTest::TearDown();
    }
    // A frame's worth of queued drawing: clears of the window, flushed and marked.
    void Frame() {
        for (int i = 0; i < 4; ++i) {
            glClearColor(0.1f * i, 0.2f, 0.3f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glFlush();
        m_queue.EndFrame();
    }

    GlFrameQueue m_queue;
};

TEST_F(FrameQueueTest, OffItMarksNothingAndNeverWaits) {
    m_queue.SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(m_queue.Undrawn(), 0);
    // Compared exactly: with the queue off the result is a plain zero, not a short measured wait.
    EXPECT_EQ(m_queue.WaitForRoom(), 0.0);
    EXPECT_EQ(m_queue.Ahead(), 0);
}

TEST_F(FrameQueueTest, AfterTheWaitNoMoreThanTheLimitAreUndrawn) {
    for (int limit : {0, 1, 2}) {
        m_queue.SetEnabled(true);
        m_queue.SetLimit(limit);
        for (int i = 0; i < 6; ++i) {
            Frame();
            m_queue.WaitForRoom();
            EXPECT_LE(m_queue.Undrawn(), limit) << "limit " << limit << ", frame " << i;
            // Only i + 1 frames have ended in this round, 1 at i = 0 and 6 at i = 5; the bound
            // relies on Release() dropping the round before.
            EXPECT_LE(m_queue.Ahead(), i + 1);
        }
        m_queue.Release();
    }
}

TEST_F(FrameQueueTest, CountsUpToItsSlotsAndForgetsDrawnFrames) {
    m_queue.SetEnabled(true);
    m_queue.SetLimit(-1); // counts, never waits
    // Three frames more than there are slots, so the count has to stay capped however slowly the
    // driver draws.
    for (size_t i = 0; i < GlFrameQueue::SLOTS + 3; ++i) {
        Frame();
        EXPECT_EQ(m_queue.WaitForRoom(), 0.0);
    }
    EXPECT_LE(m_queue.Undrawn(), static_cast<int>(GlFrameQueue::SLOTS));
    // glFinish returns once all earlier commands are complete, so the zero below doesn't depend on
    // timing.
    glFinish();
    EXPECT_EQ(m_queue.Undrawn(), 0);
    Frame();
    glFinish();
    m_queue.WaitForRoom();
    EXPECT_EQ(m_queue.Ahead(), 0) << "a drawn frame is not counted";
}

TEST_F(FrameQueueTest, TheEnvironmentTurnsItOnWithItsLimit) {
    setenv(GlFrameQueue::ENV_LIMIT, "0", 1);
    // The variable wins over the argument: false still leaves the queue on, and the limit of 0
    // comes without SetLimit.
    m_queue.SetEnabled(false);
    EXPECT_TRUE(m_queue.Enabled());
    for (int i = 0; i < 3; ++i) {
        Frame();
        m_queue.WaitForRoom();
        EXPECT_EQ(m_queue.Undrawn(), 0);
    }
    unsetenv(GlFrameQueue::ENV_LIMIT);
    m_queue.SetEnabled(false);
    EXPECT_FALSE(m_queue.Enabled());
}
