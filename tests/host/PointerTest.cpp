// The polled pointer the camera drag reads each frame: press, hold, release and position, frame by
// frame, with repeated presses or releases ignored.
#include "host/ui/Pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace host;

namespace {

// One row of the table: the input fed before a frame begins and what the pointer must report
// during that frame. The rows share one pointer, so each starts from the state the row above left,
// and moving or removing a row changes what the later ones should expect.
struct FrameCase {
    const char *what;
    std::function<void(Pointer &)> feed;
    bool down, held, up;
    glm::vec2 position;
};

// The pointer is one per process: start from up, at the origin, with nothing queued.
Pointer &FreshPointer() {
    Pointer &pointer = Pointer::Main();
    // Lets go of a press an earlier test may have left held. BeginFrame then takes these events
    // off the queue, but they belong to the frame it opens, so a test must begin a frame of its
    // own before it reads anything.
    pointer.Release({0, 0});
    pointer.Move({0, 0});
    pointer.BeginFrame();
    return pointer;
}

} // namespace

TEST(PointerTest, PressHoldDragAndReleaseFrameByFrame) {
    const std::vector<FrameCase> frames = {
        {"nothing yet", [](Pointer &) {}, false, false, false, {0, 0}},
        {"press",
         [](Pointer &p) {
             p.Press({100, 200});
         },
         true,
         true,
         false,
         {100, 200}},
        {"held, no motion", [](Pointer &) {}, false, true, false, {100, 200}},
        {"drag: only the latest motion counts",
         [](Pointer &p) {
             p.Move({110, 260});
             p.Move({120, 300});
         },
         false,
         true,
         false,
         {120, 300}},
        {"a second press while held is ignored",
         [](Pointer &p) {
             // The ignored press must not move the pointer either: the position stays at the last
             // drag point.
             p.Press({500, 500});
         },
         false,
         true,
         false,
         {120, 300}},
        {"release",
         [](Pointer &p) {
             p.Release({125, 310});
         },
         false,
         false,
         true,
         {125, 310}},
        {"a release while up is ignored",
         [](Pointer &p) {
             // The same holds for an ignored release, which leaves both the position and Up
             // untouched.
             p.Release({1, 1});
         },
         false,
         false,
         false,
         {125, 310}},
        {"hover moves the position only",
         [](Pointer &p) {
             p.Move({40, 50});
         },
         false,
         false,
         false,
         {40, 50}},
        {"tap inside one frame: pressed and released, not held",
         [](Pointer &p) {
             // Down and Up report what happened during the frame, while Held reports the state at
             // its end. That is why both edges are set here and Held is not.
             p.Tap({60, 70});
         },
         true,
         false,
         true,
         {60, 70}},
        {"press again",
         [](Pointer &p) {
             p.Press({10, 10});
         },
         true,
         true,
         false,
         {10, 10}},
        {"release and press again in one frame: still held",
         [](Pointer &p) {
             // The order matters: the release is accepted because the pointer was held, and only
             // then can the press count as a new one.
             p.Release({11, 11});
             p.Press({12, 12});
         },
         true,
         true,
         true,
         {12, 12}},
    };
    Pointer &pointer = FreshPointer();
    for (const FrameCase &f : frames) {
        SCOPED_TRACE(f.what);
        f.feed(pointer);
        // Input is queued until BeginFrame turns it into the current frame's state, so feeding
        // comes first and the checks last.
        pointer.BeginFrame();
        EXPECT_EQ(pointer.Down(), f.down);
        EXPECT_EQ(pointer.Held(), f.held);
        EXPECT_EQ(pointer.Up(), f.up);
        EXPECT_EQ(pointer.Position(), f.position);
    }
}

TEST(PointerTest, EventsKeepTheirOrderForOneFrameOnly) {
    Pointer &pointer = FreshPointer();
    pointer.Press({1, 2});
    pointer.Move({3, 4});
    pointer.Release({5, 6});
    pointer.BeginFrame();
    ASSERT_EQ(pointer.Events().size(), 3u);
    EXPECT_EQ(pointer.Events()[0].phase, PointerPhase::Down);
    EXPECT_EQ(pointer.Events()[1].phase, PointerPhase::Move);
    EXPECT_EQ(pointer.Events()[2].phase, PointerPhase::Up);
    EXPECT_EQ(pointer.Events()[2].position, glm::vec2(5, 6));
    // A frame with no input has an empty list; the previous frame's events are not carried over.
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.Events().empty());
}
