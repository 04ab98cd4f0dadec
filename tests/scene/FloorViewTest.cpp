// A floor view: the grinder's step model by level, the animal's animation,
// the build animation's end, the earn pop-up and the belt models.
#include "SceneViewFixture.h"

#include "economy/BoostMgr.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "host/physics/Collider.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"
#include "host/ui/TextMesh.h"
#include "scene/FxEarnProxy.h"
#include "scene/ProductView.h"
#include "scene/RotateProxy.h"

#include <cmath>

using economytest::BusRecorder;
using scenetest::SceneViewTest;

namespace {

// Runs floor views in a live factory scene and checks their step models, animators, build clip,
// earn pop-up and belt items. Apart from the spinner test, each test starts the factory through
// StartWith with pairs of floor and level, then takes a view from ViewOf. Build and Send change
// the view at once, while tweens, clips and belt items need frames from Play. ActiveStep returns
// the index of the one step model that is switched on, or -1 when none is, and FirstGrinderPart
// reaches into that model for the transform being scaled.
int ActiveStep(const FloorView &v) {
    int active = -1;
    for (size_t i = 0; i < v.stepModelList.size(); ++i) {
        if (v.stepModelList[i]->GetGameObject()->ActiveSelf()) {
            EXPECT_EQ(active, -1) << "two step models shown";
            active = static_cast<int>(i);
        }
    }
    return active;
}

// The first part of the step model's grinder (what the pop scales).
host::Transform *FirstGrinderPart(const FloorView &v, int step) {
    host::Transform *grinder = v.stepModelList[step]->Find("Grinder");
    // Null stands for a missing grinder or one with no children. The step index is not checked, so
    // callers pass one that is within stepModelList.
    return grinder && grinder->ChildCount() > 0 ? grinder->GetChild(0)->GetChild(0) : nullptr;
}

} // namespace

TEST_F(SceneViewTest, TheGrinderStepModelGrowsWithTheLevelBand) {
    // Level 4 is the last level of step 0, so the first case below crosses into step 1.
    StartWith({{1, 4}});
    Play(0.05f); // the view refreshes one frame after it is shown
    FloorView *v = ViewOf(1);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->stepModelList.size(), 5u);
    EXPECT_EQ(ActiveStep(*v), 0);

    struct Case {
        int level, step;
        bool pops;
    };
    // The cases share one floor and Build only raises levels, so they must stay in ascending
    // order. A pop is expected just where the step differs from the case before: 5 to 6 and 24 to
    // 25 stay on their step. Level 24 already shows the last model, although the overlay's fifth
    // star waits for 25.
    for (Case c : {Case{5, 1, true}, Case{6, 1, false}, Case{10, 2, true}, Case{15, 3, true},
                   Case{24, 4, true}, Case{25, 4, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Build(1, c.level); // each level sends FloorUpgrade: the view refreshes at once
        EXPECT_EQ(ActiveStep(*v), c.step);
        EXPECT_EQ(v->StepIndex(), c.step);
        host::Transform *part = FirstGrinderPart(*v, c.step);
        ASSERT_NE(part, nullptr);
        if (c.pops) {
            // No frame has run since Build, so this sees the very start of the pop.
            EXPECT_EQ(part->LocalScale(), glm::vec3(0.0f)) << "the new model pops from nothing";
        } else {
            EXPECT_GT(part->LocalScale().x, 0.5f);
        }
        std::vector<host::Animator *> anims;
        v->stepModelList[c.step]->Find("Grinder")->GetGameObject()->GetComponentsInChildren(anims, true);
        ASSERT_FALSE(anims.empty());
        for (host::Animator *a : anims) {
            // Speed rises evenly with the level, not with the step: level 10 gives 1 + 10 / 25 *
            // 1.5 = 1.6, and level 25 gives 2.5.
            EXPECT_FLOAT_EQ(a->speed, 1.0f + static_cast<float>(c.level) / 25.0f * 1.5f);
        }
        glm::vec3 before = part->LocalScale();
        // Also brings the part back to full size for the next case; level 6 relies on it, since it
        // expects no pop and a scale above 0.5.
        Play(0.4f); // the pop ends where it began
        if (c.pops) {
            EXPECT_GT(part->LocalScale().x, 0.5f);
        } else {
            EXPECT_EQ(part->LocalScale(), before);
        }
    }
}

TEST_F(SceneViewTest, TheAnimalEatsBelowLevelFifteenAndHurriesUnderTheSpeedBoost) {
    StartWith({{1, 14}});
    Play(0.05f);
    FloorView *v = ViewOf(1);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->animAnimal, nullptr) << "the floor's animal is attached to the view";
    EXPECT_FLOAT_EQ(v->animAnimal->speed, Floor(1)->ConveyorSpeedMul * 1.2f);
    EXPECT_TRUE(v->animAnimal->GetBool("Eating"));

    Build(1, 15);
    EXPECT_FALSE(v->animAnimal->GetBool("Eating"));

    // The message alone changes the speed: no boost time is added and no frame is played in
    // between.
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_FLOAT_EQ(v->animAnimal->speed, 3.6f);
}

TEST_F(SceneViewTest, ANewFloorPlaysItsBuildAnimationThenAsksForTheNewFloorWindow) {
    BusRecorder bus{SendType::ShowNewFloor};
    StartWith({{1, 1}});
    FloorInfo *second = Floor(2);
    // Called directly instead of through Build, which clears isUnlock and would leave the view no
    // new floor to animate.
    second->UpgradeSuccess(); // built this run: isUnlock set
    ASSERT_TRUE(second->isUnlock);
    Send::SendMsg(SendType::FloorUnlock);
    FloorView *v = ViewOf(2);
    ASSERT_NE(v, nullptr);
    // The flag is used up when the view appears, so one build leads to one animation.
    EXPECT_FALSE(second->isUnlock);
    ASSERT_NE(v->roadAnim, nullptr);
    EXPECT_EQ(v->roadAnim->CurrentState(), "Show");
    EXPECT_EQ(bus.Count(SendType::ShowNewFloor), 0u);
    Play(1.5f);
    ASSERT_EQ(bus.Count(SendType::ShowNewFloor), 1u);
    EXPECT_EQ(bus.Last(SendType::ShowNewFloor)->args[0].As<FloorInfo>(), second);
}

TEST_F(SceneViewTest, TheFirstFloorsGrinderHasNoCollider) {
    // Floor 2 is built as well to show that the missing collider is peculiar to the first floor.
    StartWith({{1, 1}, {2, 1}});
    ASSERT_NE(ViewOf(1)->machine, nullptr);
    EXPECT_FALSE(ViewOf(1)->machine->Enabled());
    EXPECT_TRUE(ViewOf(2)->machine->Enabled());
}

TEST_F(SceneViewTest, TheEarnPopUpShowsTheGainWithTheBoostLineAndLeavesAfterTwoSeconds) {
    StartWith({{1, 1}});
    FloorView *v = ViewOf(1);
    struct Case {
        std::vector<BoostType> boosts;
        const char *text;
    };
    // The order matters, because boosts added by a case are not taken away again. The multipliers
    // are summed, so x2 and x5 read x7 and not x10, while the gain stays at the 12 passed in.
    for (const Case &c : {Case{{}, "+12"}, Case{{BoostType::Boost_x2, BoostType::Boost_x5}, "+12\nx7"}}) {
        SCOPED_TRACE(c.text);
        for (BoostType b : c.boosts) {
            BoostMgr::Instance().AddTime(b, 600);
        }
        BoostMgr::Instance().SetTotalMul();
        v->ShowEarn(12.0);
        ASSERT_EQ(v->earnProxyList.size(), 1u);
        FxEarnProxy *pop = v->earnProxyList[0];
        ASSERT_NE(pop->txtEarn, nullptr);
        EXPECT_EQ(pop->txtEarn->GetText(), c.text);
        EXPECT_TRUE(pop->GetGameObject()->ActiveInHierarchy());
        // 1.9 seconds and then 0.2 more put the two-second life between the two checks.
        Play(1.9f);
        EXPECT_EQ(v->earnProxyList.size(), 1u);
        Play(0.2f);
        EXPECT_TRUE(v->earnProxyList.empty());
        // The pointer can still be read after the pop-up has left the list, because the object is
        // switched off for reuse and not destroyed.
        EXPECT_FALSE(pop->GetGameObject()->ActiveSelf()) << "back in its pool";
    }
}

TEST_F(SceneViewTest, BeltModelsFollowTheirItemsAndShowTheFloorsProductKind) {
    // The second world's factory 3: cows and milk.
    LocalSave::SetInt(SaveKeys::CUR_WORLD_ID_KEY, 101);
    // Both keys have to be saved before StartWith, which starts the managers that pick the current
    // factory.
    LocalSave::SetInt(SaveKeys::CURRENT_FACTORY_ID_KEY, 3);
    StartWith({{21, 1}});
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 3);
    // The belt starts without models, so frames are played until the first item has one, for five
    // seconds at most.
    ASSERT_TRUE(PlayUntil([] { return ViewOf(21) && !ViewOf(21)->productUseList.empty(); }, 5.0f));
    FloorView *v = ViewOf(21);
    ProductView *pv = v->productUseList[0];
    ASSERT_NE(pv->ProductInfo, nullptr);
    host::GameObject *item = pv->ItemGO->GetChild(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Find("Milk")->ActiveSelf());
    EXPECT_FALSE(item->Find("Egg")->ActiveSelf());
    glm::vec3 a = v->startPoint->Position(), b = v->targetPoint->Position();
    // Progress 0 is the start point, 1 the target and 0.25 a quarter of the way; the clamp keeps
    // the expected place between the two points.
    glm::vec3 expect = a + (b - a) * std::clamp(pv->ProductInfo->Progress, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(pv->Trans->Position(), expect), 0.0f, 1e-4f);
}

TEST_F(SceneViewTest, ARotateProxySpinsItsObjectBySpeedTimesFrameTime) {
    InitManagers();
    host::GameObject *o = host::Scene::Main().Create("Spinner");
    auto *spin = o->AddComponent<RotateProxy>();
    spin->speed = {0.0f, 90.0f, -30.0f};
    Play(0.5f, 0.05f);
    glm::vec3 a = o->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(a.y, 45.0f, 0.01f);
    // Half a second at -30 degrees per second gives -15. Adding 360 before the remainder yields
    // 345 whether the angle is reported as -15 or as 345.
    EXPECT_NEAR(std::fmod(a.z + 360.0f, 360.0f), 345.0f, 0.01f);
}

TEST_F(SceneViewTest, AFloorModelWithoutItsPartsIsLoggedAndItsItemsStillEarn) {
    // A bare floor template in place of the shipped one.
    ObjectPool::Instance().GODic["Floor_1"] = std::make_shared<host::GameObject>("Floor_1");
    BusRecorder bus{SendType::FloorEarnCoin};
    StartWith({{1, 1}});
    FloorView *v = ViewOf(1);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(log.Contains("FloorView: the model has no child \"SmashPos\""));
    EXPECT_TRUE(log.Contains("FloorView: the model has no child \"road/productLineUI\""));
    Play(8.0f);
    // Earnings come from the economy's items and not from their models, so coins must arrive even
    // though the view has no belt to show.
    EXPECT_GT(bus.Count(SendType::FloorEarnCoin), 0u);
    EXPECT_GT(Factory(1)->Coin(), 0.0);
}
