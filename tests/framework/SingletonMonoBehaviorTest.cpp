// Scene-component singletons: lookup, creation, the duplicate rule; routines on CoDelegator.
#include "framework/SingletonMonoBehavior.h"
#include "framework/CoDelegator.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Routine.h"
#include "host/Services.h"

#include <gtest/gtest.h>

namespace {

// The value field lets a test tell a component it has marked from a newly made one, which starts
// at 0.
class Probe : public SingletonMonoBehavior<Probe> {
public:
    int value = 0;
};

// Time moves first and the routines tick second, so a routine parked on NextFrame gets one resume
// per call.
void Frame() {
    host::Services::Get().Time().Advance(0.016f);
    host::Services::Get().Routines().Tick();
}

} // namespace

TEST(SingletonMonoBehavior, InstanceMakesOneObjectNamedAfterTheType) {
    host::Scene &scene = host::Scene::Main();
    // The scene may already hold other roots, so the check below is for one more root, not for a
    // fixed total.
    int roots = scene.RootCount();
    Probe &a = Probe::Instance();
    Probe &b = Probe::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(scene.RootCount(), roots + 1);
    EXPECT_EQ(a.GetGameObject()->Name(), "Probe");
}

TEST(SingletonMonoBehavior, FindsAnExistingComponentInTheScene) {
    // The component sits on a child, so the lookup has to search below the root objects.
    host::GameObject *holder = host::Scene::Main().Create("Holder")->CreateChild("Deep");
    Probe *placed = holder->AddComponent<Probe>();
    placed->value = 7;
    EXPECT_EQ(&Probe::Instance(), placed);
    EXPECT_EQ(host::Scene::Main().Find("Probe"), nullptr);
}

TEST(SingletonMonoBehavior, DuplicateIsDestroyedWithItsObjectAndWarned) {
    Probe &first = Probe::Instance();
    host::GameObject *other = host::Scene::Main().Create("Other");
    // The capture must exist before AddComponent, since the warning and the destruction are both
    // expected by the time that call returns.
    host::LogCapture log;
    other->AddComponent<Probe>();
    EXPECT_TRUE(log.Has(host::LogLevel::Warning, "has instance destory Probe"));
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(&Probe::Instance(), &first);
    EXPECT_FALSE(first.GetGameObject()->IsDestroyed());
}

TEST(SingletonMonoBehavior, DestroyedInstanceIsReplacedNotHandedOut) {
    Probe &first = Probe::Instance();
    first.value = 1;
    host::GameObject::Destroy(first.GetGameObject());
    host::Scene::Main().FlushDestroyed();
    EXPECT_FALSE(Probe::HasInstance());
    Probe &second = Probe::Instance();
    // The first instance was marked with 1, so 0 proves that a new component was made.
    EXPECT_EQ(second.value, 0);
    EXPECT_FALSE(second.GetGameObject()->IsDestroyed());
}

namespace {
// Counts before it waits, so the first count needs no frame. With 3 frames the count reaches 3
// after two resumes, and the routine ends on the third. The counter is held by reference and must
// outlive the routine.
host::Routine Ticker(int &count, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++count;
        co_await host::NextFrame();
    }
}

host::Routine WaitsFor(host::RoutineHandle other, bool &done) {
    co_await other;
    done = true;
}
} // namespace

TEST(CoDelegator, StartsWaitsAndStopsRoutines) {
    int a = 0, b = 0;
    host::RoutineHandle ha = CoDelegator::Coroutine(Ticker(a, 3));
    // A hundred frames keep this one running until it is stopped by name below.
    CoDelegator::Coroutine(Ticker(b, 100), "ticker-b");
    bool done = false;
    CoDelegator::Coroutine(WaitsFor(ha, done));
    EXPECT_TRUE(CoDelegator::HasInstance());
    EXPECT_EQ(a, 1);
    Frame();
    Frame();
    // Two frames bring a to 3, but the ticker is still suspended in its last wait, so the waiter
    // has not been released.
    EXPECT_FALSE(done);
    Frame();
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(CoDelegator::StopCoroutineEx(std::string_view("ticker-b")));
    int stoppedAt = b;
    Frame();
    EXPECT_EQ(b, stoppedAt);
    EXPECT_FALSE(CoDelegator::StopCoroutineEx(ha)); // already finished
    EXPECT_FALSE(CoDelegator::StopCoroutineEx(std::string_view("no such routine")));
}
