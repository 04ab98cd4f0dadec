/*
 * Checks how tweens run over time and how they end: by reaching their duration, by being killed,
 * or by losing their target. Most tests start a tween on the shared runner, step whole frames
 * through the UI update and then read the target's value and the completion flag. The later tests
 * have callbacks start or kill tweens while the runner is in the middle of an update, which is
 * where slot reuse and storage growth matter. Callbacks capture test locals by reference, so those
 * locals must outlive each call.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CatmullRomPath.h"
#include "host/ui/Easing.h"
#include "host/ui/Text.h"
#include "host/ui/TweenRunner.h"

using namespace host;

namespace {

GameObject *Thing() { return Scene::Main().Create("Thing"); }

// With the default step, n frames are n tenths of a second, so a 0.3 s tween ends on the third
// frame.
void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
        uitest::Frame(dt);
    }
}

} // namespace

TEST(TweenTest, EasingCurvesHitTheirEndsAndTheDefaultIsOutQuad) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Progress outside 0 to 1 is clamped before or by the curve: -1 gives the start value and
        // 2 gives the end value, even for OutBack, which overshoots in between.
        EXPECT_FLOAT_EQ(EaseValue(e, -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 2.0f), 1.0f);
    }
    // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75. In its first half InOutQuad is 2t^2,
    // so 0.25 gives 0.125.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

TEST(TweenTest, GameTimeTweenStopsWhilePausedUnscaledKeepsGoing) {
    GameObject *a = Thing();
    GameObject *b = Thing();
    bool aDone = false, bDone = false;
    TweenRunner::Main().LocalMove(a->GetTransform(), {10, 0, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        aDone = true;
    });
    TweenRunner::Main().Scale(b->GetTransform(), 0.0f, 0.3f).SetUnscaled().OnComplete([&] { bDone = true; });
    Services::Get().Time().SetPaused(true);
    Frames(2);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FALSE(bDone);
    Frames(1);
    EXPECT_TRUE(bDone); // a window's 0.3 s animation finishes with the game clock paused
    EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(aDone);
    Services::Get().Time().SetPaused(false);
    Frames(1);
    // The three paused frames must not have been saved up: only one 0.1 s frame counts, a third of
    // the linear way to 10.
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, 10.0f / 3.0f, 1e-4f);
    Frames(2);
    EXPECT_TRUE(aDone);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 10.0f);
    EXPECT_EQ(TweenRunner::Main().ActiveCount(), 0);
}

TEST(TweenTest, TimeScaleSpeedsUpGameTimeTweens) {
    GameObject *a = Thing();
    bool done = false;
    TweenRunner::Main().LocalMoveY(a->GetTransform(), 5.0f, 1.0f).OnComplete([&] { done = true; });
    Services::Get().Time().SetTimeScale(2.0f);
    // Each 0.1 s frame counts as 0.2 s at double speed, so four frames reach 0.8 of the 1 s tween
    // and the fifth completes it.
    Frames(4);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().y, 5.0f);
}

TEST(TweenTest, KillNeverCompletesAndTheHandleGoesStale) {
    GameObject *a = Thing();
    int done = 0;
    Tween t = TweenRunner::Main().LocalMoveX(a->GetTransform(), 1.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(2);
    float at = a->GetTransform().LocalPosition().x;
    EXPECT_GT(at, 0.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Twenty frames are 2 s, well past the 1 s duration, so a late completion or a further move
    // would show here.
    Frames(20);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, at);
    // The slot is reused; the stale handle must not reach the new tween.
    Tween fresh = TweenRunner::Main().LocalMoveX(a->GetTransform(), 2.0f, 1.0f);
    t.Kill();
    EXPECT_TRUE(fresh.IsActive());
    // SlotCount counts storage slots rather than running tweens. One slot after two tweens proves
    // that the second took over the first one's place, which is what makes the stale handle check
    // meaningful.
    EXPECT_EQ(TweenRunner::Main().SlotCount(), 1);
    // Kill(true) jumps to the end and completes.
    fresh.OnComplete([&] { done = 10; });
    fresh.Kill(true);
    EXPECT_EQ(done, 10);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 2.0f);
}

TEST(TweenTest, PathEndsExactlyOnItsLastPoint) {
    GameObject *box = Thing();
    box->GetTransform().SetPosition({4, -1, 99});
    const glm::vec3 points[] = {{4, -1.2f, 99}, {2.8f, -1.1f, 99}, {1.6f, -1.3f, 99}, {-2, 2, 99}};
    bool done = false;
    TweenRunner::Main().Path(box->GetTransform(), points, 4.0f, 10).SetEase(Ease::InOutQuad).OnComplete([&] {
        done = true;
    });
    // Twenty frames are 2 s, half of the 4 s path. Only a range is checked here, while the end
    // point below must match to float precision.
    Frames(20);
    glm::vec3 mid = box->GetTransform().Position();
    EXPECT_GT(mid.x, -2.0f);
    EXPECT_LT(mid.x, 4.0f);
    Frames(20);
    EXPECT_TRUE(done);
    glm::vec3 end = box->GetTransform().Position();
    EXPECT_FLOAT_EQ(end.x, -2.0f);
    EXPECT_FLOAT_EQ(end.y, 2.0f);
    EXPECT_FLOAT_EQ(end.z, 99.0f);
}

TEST(TweenTest, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
    const glm::vec3 pts[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    CatmullRomPath path;
    path.Build(pts, 10);
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
    // Evaluate takes a fraction of the path, so 0.5 on a straight path 3 long lands at x = 1.5.
    EXPECT_NEAR(path.Evaluate(0.5f).x, 1.5f, 1e-3f);
    EXPECT_EQ(path.Evaluate(1.0f), pts[3]);
    EXPECT_EQ(path.Evaluate(0.0f), pts[0]);
    CatmullRomPath one;
    // A single point has no length to divide by, and any fraction must give back that point.
    one.Build(std::span<const glm::vec3>(pts, 1));
    EXPECT_EQ(one.Evaluate(0.7f), pts[0]);
}

TEST(TweenTest, FadesRotateAndDelay) {
    GameObject *w = Scene::Main().Create("Win", true);
    auto *group = w->AddComponent<CanvasGroup>();
    auto *label = w->CreateChild("Text", true)->AddComponent<Text>();
    TweenRunner::Main().Fade(*group, 0.0f, 0.2f);
    TweenRunner::Main().Fade(*label, 0.5f, 0.2f);
    // The delay comes before the duration: the angle stays 0 for the first 0.2 s, while both fades
    // run, and reaches 90 at 0.4 s.
    TweenRunner::Main().Rotate(w->GetTransform(), {0, 0, 90}, 0.2f).SetDelay(0.2f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(w->GetTransform().LocalEulerAngles().z, 0.0f);
    Frames(2);
    EXPECT_NEAR(w->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST(TweenTest, DestroyedTargetTakesItsTweensAlong) {
    GameObject *a = Thing();
    bool done = false;
    TweenRunner::Main().Scale(a->GetTransform(), 3.0f, 1.0f).OnComplete([&] { done = true; });
    GameObject::Destroy(a);
    // The tween count is checked after the flush, the point where objects marked by Destroy are
    // removed. The completion must not run, since the target did not reach its end value.
    Scene::Main().FlushDestroyed();
    EXPECT_EQ(TweenRunner::Main().ActiveCount(), 0);
    Frames(20);
    EXPECT_FALSE(done);
}

TEST(TweenTest, CompletionMayStartTheNextTween) {
    GameObject *a = Thing();
    int legs = 0;
    // The function refers to itself by reference, so it must stay in scope until the chain ends.
    // Legs 1 and 2 each start a move to x = 1 and x = 2; the third completion starts nothing,
    // which leaves x at 2.
    std::function<void()> next = [&] {
        if (++legs < 3) {
            TweenRunner::Main().LocalMoveX(a->GetTransform(), legs * 1.0f, 0.1f).OnComplete(next);
        }
    };
    TweenRunner::Main().LocalMoveX(a->GetTransform(), 0.0f, 0.1f).OnComplete(next);
    Frames(10);
    EXPECT_EQ(legs, 3);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 2.0f);
}

// A completion that starts several tweens (scale and alpha of a window) starts them all on the
// next frame, whichever free slots they land in.
TEST(TweenTest, TweensStartedByACompletionAllBeginNextFrame) {
    GameObject *a = Thing();
    auto &runner = TweenRunner::Main();
    // At 0.05 s this tween ends inside the single 0.1 s update below, so its completion runs while
    // the runner is still going through the slots.
    Tween first = runner.LocalMoveX(a->GetTransform(), 1.0f, 0.05f);
    runner.LocalMoveY(a->GetTransform(), 1.0f, 1.0f).Kill(); // free slots after the first one
    runner.LocalMoveZ(a->GetTransform(), 1.0f, 1.0f).Kill();
    Tween scale, fade;
    first.OnComplete([&] {
        scale = runner.Scale(a->GetTransform(), 2.0f, 1.0f);
        fade = runner.Float(0.0f, 1.0f, 1.0f, [](float) {});
    });
    runner.Update(0.1f, 0.1f);
    ASSERT_TRUE(scale.IsActive());
    ASSERT_TRUE(fade.IsActive());
    // A new tween may land in a slot that the same pass has yet to visit. Elapsed must still be 0,
    // or tweens started together would run out of step.
    EXPECT_EQ(scale.Elapsed(), 0.0f);
    EXPECT_EQ(fade.Elapsed(), 0.0f);
    runner.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(scale.Elapsed(), 0.1f);
    EXPECT_FLOAT_EQ(fade.Elapsed(), 0.1f);
}

TEST(TweenTest, RemovingAFadedComponentAloneStopsItsFade) {
    GameObject *w = Scene::Main().Create("Win", true);
    auto *group = w->AddComponent<CanvasGroup>();
    TweenRunner::Main().Fade(*group, 0.0f, 1.0f);
    // Only the component goes and its object lives on, so the fade has to be tied to the
    // component's lifetime and not just to the object's.
    w->DestroyComponent(group);
    Scene::Main().FlushDestroyed();
    EXPECT_EQ(TweenRunner::Main().ActiveCount(), 0);
    Frames(3); // nothing touches the freed group
}

TEST(TweenTest, ASetterThatStartsTweensDoesNotLoseTheCompletion) {
    GameObject *a = Thing();
    int done = 0;
    TweenRunner::Main()
        .Float(0.0f, 1.0f, 0.1f,
               [&](float v) {
                   // This holds on the last call only, so the storage grows between the final
                   // value and the completion. The runner must still find the completion after the
                   // slots have moved.
                   if (v >= 1.0f) {
                       for (int i = 0; i < 64; ++i) { // enough to grow the slot storage
                           TweenRunner::Main().LocalMoveX(a->GetTransform(), 1.0f, 1.0f);
                       }
                   }
               })
        .OnComplete([&] { ++done; });
    Frames(2);
    EXPECT_EQ(done, 1);
    // The 64 moves last 1 s and are still running, while the finished tween is no longer counted.
    EXPECT_EQ(TweenRunner::Main().ActiveCount(), 64);
}

TEST(TweenTest, ASetterThatGrowsTheSlotsMidwayKeepsBeingCalled) {
    GameObject *a = Thing();
    std::vector<float> seen;
    TweenRunner::Main().Float(0.0f, 1.0f, 1.0f, [&](float v) {
        if (seen.empty()) {
            for (int i = 0; i < 64; ++i) { // enough to grow (and move) the slot storage
                TweenRunner::Main().LocalMoveX(a->GetTransform(), 1.0f, 5.0f);
            }
        }
        seen.push_back(v); // reads the setter's own state after the slots moved
    });
    Frames(3, 0.2f);
    // Three frames give exactly three calls, so creating the tween does not call the setter. With
    // the default ease the values are about 0.36, 0.64 and 0.84.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
}

TEST(TweenTest, ASetterThatKillsItsOwnTweenIsNotCalledAgain) {
    int calls = 0;
    // The handle is declared first so that the setter can capture it. It is assigned by the time
    // the first frame calls the setter, so Kill reaches the running tween.
    Tween self;
    self = TweenRunner::Main().Float(0.0f, 1.0f, 1.0f, [&](float) {
        ++calls;
        self.Kill();
    });
    Frames(3, 0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenRunner::Main().ActiveCount(), 0);
}
