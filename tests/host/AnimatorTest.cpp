/*
 * Drives an Animator through a small hand-made controller and checks its states, transitions,
 * events and poses. The fixture puts the animator on a road object, whose child plane is scaled by
 * the Show clip, and collects the events in a list. One scene update wakes the animator into its
 * default state; after that the tests move it with Step, so time passes only as they ask.
 * Parameters set between steps take effect on the next Step, while Play and Rewind act at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"

using namespace host;

namespace {

// A floor's belt: "Idle" loops, "Show" grows the belt once and ends with an event.
std::shared_ptr<AnimatorController> Belt() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{"Idle", 1.0f, true, 1.0f, {}, {{0.5f, "Tick"}}};
    AnimState show{"Show", 1.0f, false, 1.0f, {}, {{1.0f, "OnShowFinish"}}};
    // The track finds the child by its name and scales it from 0 to 2 over the one-second clip, so
    // halfway through the scale is 1.
    show.tracks.push_back({"plane", AnimProperty::LocalScale, {{0.0f, {0, 0, 0, 0}}, {1.0f, {2, 2, 2, 0}}}});
    AnimState eat{"Eat", 0.5f, true, 1.0f, {}, {}};
    c->states = {idle, show, eat};
    c->bools = {"Eating"};
    c->triggers = {"show"};
    c->defaultState = "Idle";
    // The text reads from>to?condition. A hash marks a trigger, an exclamation mark a bool that
    // must be false, and no condition means leaving when the clip ends. Text without this form is
    // refused with false.
    EXPECT_TRUE(c->AddTransition("Any>Show?#show"));
    EXPECT_TRUE(c->AddTransition("Show>Idle"));
    EXPECT_TRUE(c->AddTransition("Idle>Eat?Eating"));
    EXPECT_TRUE(c->AddTransition("Eat>Idle?!Eating"));
    EXPECT_FALSE(c->AddTransition("Broken"));
    return c;
}

struct AnimFixture : ::testing::Test {
    GameObject *road = nullptr;
    GameObject *plane = nullptr;
    Animator *anim = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        road = Scene::Main().Create("road");
        plane = road->CreateChild("plane");
        anim = road->AddComponent<Animator>();
        anim->SetController(Belt());
        // The event name arrives as a view, so it is copied into a string to be kept.
        anim->AddEventListener([this](std::string_view e) { events.emplace_back(e); });
        Scene::Main().Update(0.0f); // wakes the animator: default state
    }
    // The small margin absorbs float error: without it a sum of 0.1 steps that ends just under the
    // target would cause one step too many.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            anim->Step(dt);
        }
    }
};

// Covers the second way an event is delivered, to a component on the animator's own object;
// AddEventListener is the first.
struct Receiver : ComponentOf<Receiver>, AnimationEventReceiver {
    int finished = 0;
    void OnAnimationEvent(std::string_view name) override { finished += name == "OnShowFinish" ? 1 : 0; }
};

} // namespace

TEST_F(AnimFixture, ShowClipPlaysOnceFiresItsEndEventOnceAndReturnsToIdle) {
    auto *receiver = road->AddComponent<Receiver>();
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->Play("Show");
    // Play applies the first key at once, so the scale is 0 before any step.
    EXPECT_FLOAT_EQ(plane->GetTransform().LocalScale().x, 0.0f);
    Run(0.5f);
    EXPECT_NEAR(plane->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(events.empty());
    Run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnShowFinish"}));
    EXPECT_EQ(receiver->finished, 1);
    EXPECT_EQ(anim->CurrentState(), "Idle");                     // the exit transition at the end of the clip
    EXPECT_FLOAT_EQ(plane->GetTransform().LocalScale().x, 2.0f); // Idle has no track: the pose stays
}

TEST_F(AnimFixture, BoolAndTriggerTransitions) {
    anim->SetBool("Eating", true);
    // Setting the bool alone does not change the state; the transition is taken in this step.
    anim->Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Eat");
    anim->SetBool("Eating", false);
    anim->Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("show");
    anim->Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Show");
    anim->Step(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Show"); // the trigger was used up
    anim->SetBool("Missing", true);          // warns, changes nothing
    EXPECT_FALSE(anim->GetBool("Missing"));
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(anim->CurrentState(), "Show");
}

TEST_F(AnimFixture, LoopingEventsSpeedAndRewind) {
    Run(2.0f); // two laps of Idle
    // Tick sits at 0.5 in a one-second loop, so two seconds pass it at 0.5 and 1.5.
    EXPECT_EQ(events, (std::vector<std::string>{"Tick", "Tick"}));
    events.clear();
    anim->speed = 2.0f;
    Run(1.0f);
    EXPECT_EQ(events.size(), 2u); // twice as fast: two laps in one second
    anim->Play("Show");
    Run(0.3f);
    // Resets the pose together with the time: the scale must be back at 0 without another step.
    anim->Rewind();
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
    EXPECT_FLOAT_EQ(plane->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(AnimFixture, CopiesShareTheClipsButPlayOnTheirOwn) {
    anim->Play("Show");
    GameObject *copy = GameObject::Instantiate(*road);
    // The copy is woken by this update and starts in the default state, although the original is
    // in Show. Only the controller is shared.
    Scene::Main().Update(0.0f);
    auto *other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Controller(), anim->Controller());
    EXPECT_EQ(other->CurrentState(), "Idle");
}

// A broken speed or a huge step neither hangs the loop nor leaves the clock unusable.
TEST_F(AnimFixture, HugeOrBrokenStepsKeepTheClockUsable) {
    struct Case {
        const char *what;
        float speed;
        float dt;
    };
    const Case cases[] = {{"huge speed", 1e30f, 0.1f},
                          {"huge step", 1.0f, 1e30f},
                          {"infinite speed", std::numeric_limits<float>::infinity(), 0.1f},
                          {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.1f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        anim->Play("Idle");
        events.clear();
        anim->speed = c.speed;
        anim->Step(c.dt);
        EXPECT_TRUE(std::isfinite(anim->StateTime()));
        EXPECT_GE(anim->StateTime(), 0.0f);
        // Idle loops with a length of one second, so a usable time lies from 0 up to but not
        // including 1, whatever the speed or step was.
        EXPECT_LT(anim->StateTime(), 1.0f);
        EXPECT_LE(events.size(), 8u); // a few laps' "Tick" at most
        // Back at normal speed, an ordinary step must work again, which it could not if NaN or
        // infinity had stayed in the clock.
        anim->speed = 1.0f;
        anim->Step(0.25f);
        EXPECT_TRUE(std::isfinite(anim->StateTime()));
    }
    // A broken start time starts from the beginning.
    EXPECT_TRUE(anim->Play("Idle", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(anim->StateTime(), 0.0f);
    anim->Step(0.25f);
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.25f);

    // A non-looping clip simply ends, once.
    events.clear();
    anim->Play("Show");
    anim->speed = 1e30f;
    anim->Step(0.1f);
    // The huge step passes the end of the clip once: one end event, and the exit to Idle within
    // the same step.
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnShowFinish"), 1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}
