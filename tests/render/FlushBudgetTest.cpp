// GlFlushBudget: when a frame is handed to the software renderer's raster threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <epoxy/gl.h>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "host/gl/GlFlushBudget.h"

using host::gl::GlFlushBudget;

namespace {

// One call on the budget: a draw of `triangles` (models or quads), a quad run starting, a
// frame's start or its end.
struct Call {
    // Kind stands first and triangles has a default, so {Call::End} is a whole call; the count is
    // read for Models and Quads alone.
    enum Kind { Models, Quads, BeforeQuads, Begin, End } kind;
    size_t triangles = 0;
};

// Replays the calls in order on a fresh budget, so no case inherits a part size or a count from
// the one before. A flush needs the current context the fixture sets up.
int FlushesFor(const std::vector<Call> &calls, bool enabled = true) {
    GlFlushBudget budget;
    budget.SetEnabled(enabled);
    for (const Call &call : calls) {
        switch (call.kind) {
        case Call::Models:
        case Call::Quads:
            // Both kinds add to the same part; the flag marks models, whose pending triangles
            // BeforeQuads flushes while it leaves pending quads waiting.
            budget.Drew(call.triangles, call.kind == Call::Models);
            break;
        case Call::BeforeQuads:
            budget.BeforeQuads();
            break;
        case Call::Begin:
            budget.BeginFrame();
            break;
        case Call::End:
            budget.Flush();
            break;
        }
    }
    // The count runs on over BeginFrame: the case with a new frame expects 2, one flush from each
    // frame.
    return budget.Flushes();
}

} // namespace

// A current context for glFlush: the renderer's, once it drew a frame.
class FlushBudgetTest : public RenderTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before Render can draw with it.
        RenderTest::SetUp();
        Render();
    }
};

TEST_F(FlushBudgetTest, FlushesInGrowingPartsBeforeQuadsAndAtTheEnd) {
    // The first part is full at F triangles, the next at F * G. So F and then F * G - 1 gives one
    // flush, and one triangle more gives two.
    constexpr size_t F = GlFlushBudget::FIRST, G = GlFlushBudget::GROWTH;
    struct Case {
        const char *name;
        std::vector<Call> calls;
        int flushes;
    };
    // In the two-pass case the models flush before each quad run (1, 2) and the last 8 quads at
    // the end (3); the first 8 quads go out with the second models.
    const Case cases[] = {
        {"nothing drawn: no flush", {{Call::BeforeQuads}, {Call::End}}, 0},
        {"small models then quads: once before them, once at the end",
         {{Call::Models, 100}, {Call::BeforeQuads}, {Call::Quads, 40}, {Call::End}},
         2},
        {"the first part filled in two draws", {{Call::Models, F - 1}, {Call::Models, 1}}, 1},
        {"one big draw is one flush", {{Call::Models, 50 * F}}, 1},
        {"the second part is larger", {{Call::Models, F}, {Call::Models, F * G - 1}}, 1},
        {"the second part filled", {{Call::Models, F}, {Call::Models, F * G}}, 2},
        {"a new frame starts with the first part again",
         {{Call::Models, F}, {Call::Begin}, {Call::Models, F}},
         2},
        {"flushed with its part: nothing left before the quads", {{Call::Models, F}, {Call::BeforeQuads}}, 1},
        {"quads alone: no flush before the next run, one at the end",
         {{Call::BeforeQuads}, {Call::Quads, 10}, {Call::BeforeQuads}, {Call::Quads, 10}, {Call::End}},
         1},
        {"many quads fill parts too", {{Call::Quads, F}, {Call::Quads, F * G}}, 2},
        {"two passes: models, quads, models, quads",
         {{Call::Models, 50},
          {Call::BeforeQuads},
          {Call::Quads, 8},
          {Call::Models, 50},
          {Call::BeforeQuads},
          {Call::Quads, 8},
          {Call::End}},
         3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FlushesFor(c.calls), c.flushes) << c.name;
        EXPECT_EQ(FlushesFor(c.calls, false), 0) << c.name << " (off)";
    }
}

TEST_F(FlushBudgetTest, OnOnlyWhenAskedForAndWithFewRasterThreads) {
    // LP_NUM_THREADS is read by Mesa's llvmpipe, so on another renderer the expectations below
    // mean nothing.
    if (std::string(reinterpret_cast<const char *>(glGetString(GL_RENDERER))).find("llvmpipe") ==
        std::string::npos) {
        GTEST_SKIP() << "not llvmpipe";
    }
    const char *was = std::getenv("LP_NUM_THREADS");
    // A copy, because setenv may invalidate the pointer getenv returned. After the loop the
    // pointer is compared with null and no longer read through.
    std::string kept = was ? was : "";
    struct Case {
        const char *threads;
        bool on;
    };
    // Both ends of the range are covered: 0 and 4 lie just outside it, 1 and 3 just inside.
    const Case cases[] = {{"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", false}, {"15", false}};
    for (const Case &c : cases) {
        setenv("LP_NUM_THREADS", c.threads, 1);
        setenv(GlFlushBudget::ENV_SWITCH, "1", 1);
        EXPECT_EQ(GlFlushBudget::PaysHere(), c.on) << c.threads << " raster threads";
        unsetenv(GlFlushBudget::ENV_SWITCH);
        // The answer has to change within one process, so PaysHere must look at the environment on
        // each call and not keep its first result.
        EXPECT_FALSE(GlFlushBudget::PaysHere()) << c.threads << " raster threads, not asked for";
    }
    // Puts back the earlier state for later tests; a variable that was unset is removed again, not
    // left as an empty string.
    if (was) {
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}
