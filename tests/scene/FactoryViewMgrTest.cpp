// The view manager: which factory is on screen, navigation and the portal, and
// the one credit path of a finished belt item (the floor view's grinder route).
#include "SceneViewFixture.h"

#include "economy/ProductInfo.h"
#include "host/render/Camera.h"
#include "host/scene/Transform.h"
#include "refdata/RefFloor.h"
#include "scene/CoinPorxy.h"
#include "scene/FactoryUI.h"

#include <map>

using economytest::BusRecorder;
using scenetest::SceneViewTest;

namespace {

// First time each watched message arrives for floor 1 (game time).
struct FirstTimes {
    // A time of -1 means "not seen yet"; game time is not negative, so the handlers and the test
    // can ask for >= 0 to tell whether a message has arrived.
    double complete = -1, earned = -1;
    FirstTimes() {
        // The handlers capture this, so the registrations must not outlive the object. The
        // destructor removes them with the same owner and number but a null callback, so those two
        // values must stay in step with the ones used here.
        Send::RegisterMsg(SendType::ProductMoveComplete, {this, 1, [this](const MsgArgs &a) {
                                                              if (a[0].AsInt() == 1 && complete < 0) {
                                                                  complete =
                                                                      host::Services::Get().Time().Time();
                                                              }
                                                          }});
        Send::RegisterMsg(SendType::FloorEarnCoin,
                          {this, 2, [this](const MsgArgs &a) {
                               // A credit is recorded only once a completion has been seen. In a
                               // second round of the same test, a credit that arrives before the
                               // first new completion is ignored, and the gap between the two
                               // times cannot come out negative.
                               if (a[0].AsInt() == 1 && complete >= 0 && earned < 0) {
                                   earned = host::Services::Get().Time().Time();
                               }
                           }});
    }
    ~FirstTimes() {
        Send::UnregisterMsg(SendType::ProductMoveComplete, {this, 1, nullptr});
        Send::UnregisterMsg(SendType::FloorEarnCoin, {this, 2, nullptr});
    }
};

} // namespace

TEST_F(SceneViewTest, OnlyTheShownFactoryIsCreditedAndOnlyAfterTheGrinder) {
    BusRecorder bus{SendType::ProductMoveComplete, SendType::FloorEarnCoin};
    StartWith({{1, 1}, {11, 1}}); // the first floor of factories 1 (shown) and 2
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    Play(12.0f);

    int completed1 = 0, completed11 = 0;
    for (const auto &m : bus.Of(SendType::ProductMoveComplete)) {
        (m.args[0].AsInt() == 1 ? completed1 : completed11) += 1;
    }
    ASSERT_GT(completed1, 2);
    ASSERT_GT(completed11, 2) << "the factory off screen produces all the same";
    // Every item of the shown factory is credited once, bar the one still in the grinder.
    EXPECT_GE(static_cast<int>(bus.Count(SendType::FloorEarnCoin)), completed1 - 1);
    // Together the bounds leave room for one pending item: with 5 completions on floor 1, 4 or 5
    // credits pass, while 6 would mean that an item was paid twice or that floor 11 was credited
    // too.
    EXPECT_LE(static_cast<int>(bus.Count(SendType::FloorEarnCoin)), completed1);
    EXPECT_GT(Factory(1)->Coin(), 0.0);
    EXPECT_EQ(Factory(2)->Coin(), 0.0);
    EXPECT_EQ(FactoryViewMgr::Instance().GetFactoryView(2), nullptr) << "no model for a factory never shown";
}

TEST_F(SceneViewTest, ACreditFollowsTheBeltByHalfAProductTimeThreeTimesFasterUnderTheBoost) {
    struct Case {
        bool boost;
        float divisor;
    };
    // The plain case has to run first: the boost is opened for the second round and is not closed
    // again in this test. The scene is started only while no view is current, so both rounds watch
    // the same running belt.
    for (Case c : {Case{false, 1.0f}, Case{true, 3.0f}}) {
        SCOPED_TRACE(c.boost ? "speed boost" : "no boost");
        if (c.boost) {
            Send::SendMsg(SendType::OpenBoost);
        }
        if (!Current()) {
            StartWith({{1, 1}});
        }
        ASSERT_FLOAT_EQ(Floor(1)->productTime, 2.0f);
        // The balance is read before the wait, and the wait ends on the first recorded credit, so
        // the difference checked at the end of the round is a single item's gain.
        double coinBefore = Factory(1)->Coin();
        FirstTimes times;
        ASSERT_TRUE(PlayUntil([&] { return times.earned >= 0; }, 10.0f));
        // Without a completion time the subtraction below would use -1. The accepted gap is 1.0 s
        // give or take 0.18 without the boost, and about 0.33 s give or take 0.08 with it.
        ASSERT_GE(times.complete, 0);
        // Legs of 0.25, 0.25 and 0.5 s at productTime 2, each divided by the boost; a leg
        // ends 0.1 short of its point and each point costs a frame, so "about".
        EXPECT_NEAR(times.earned - times.complete, 1.0 / c.divisor, 0.15 / c.divisor + 0.03);
        // The credit is a whole number: nearbyint rounds the gain, by default taking halves to the
        // even neighbour, so 2.5 would give 2.
        EXPECT_EQ(Factory(1)->Coin() - coinBefore, std::nearbyint(Floor(1)->gain));
    }
}

TEST_F(SceneViewTest, EveryCreditThrowsOneToFourCoinsFromTheGrinderToTheFloorFront) {
    BusRecorder bus{SendType::FloorEarnCoin, SendType::GetCoin};
    StartWith({{1, 1}});
    Play(40.0f);
    FloorView *view = ViewOf(1);
    ASSERT_NE(view, nullptr);
    std::vector<int> groups;
    // Both message types are read from one list in order of arrival. A credit opens a group and
    // each coin after it adds to the last group, so credit, coin, coin, credit, coin gives sizes 2
    // and 1.
    for (const auto &m : bus.messages) {
        if (m.type == SendType::FloorEarnCoin) {
            groups.push_back(0);
        } else {
            ASSERT_FALSE(groups.empty()) << "a coin before any credit";
            groups.back() += 1;
            glm::vec3 start = m.args[0].AsVec3(), end = m.args[1].AsVec3();
            // The start may be up to 0.15 to either side of the grinder point in x, with a little
            // slack for float rounding, while its height and the whole end point must match
            // exactly.
            EXPECT_NEAR(start.x, view->coinPos->Position().x, 0.15f + 1e-4f);
            EXPECT_FLOAT_EQ(start.y, view->coinPos->Position().y);
            EXPECT_EQ(end, view->endPos->Position());
        }
    }
    ASSERT_GE(groups.size(), 15u);
    std::map<int, int> sizes;
    for (int n : groups) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
        sizes[n] += 1;
    }
    // Three of the four possible sizes are enough, because a random draw may well miss one of them
    // in a run this short.
    EXPECT_GE(sizes.size(), 3u) << "the count is drawn per credit";
}

TEST_F(SceneViewTest, BuiltFloorsStandAFloorHeightApartAndANewFloorAddsOneView) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    ASSERT_NE(Current(), nullptr);
    ASSERT_EQ(Current()->floorViewDic.size(), 3u);
    const float heights[] = {-1.3f, 1.24f, 3.78f};
    // The view pointers are kept so that the end of the test can tell an added view from a
    // rebuild: after floor 4 appears, floors 1 to 3 must still have these very objects.
    std::vector<FloorView *> before;
    for (int id = 1; id <= 3; ++id) {
        FloorView *v = ViewOf(id);
        ASSERT_NE(v, nullptr);
        glm::vec3 p = v->Trans->LocalPosition();
        EXPECT_NEAR(p.y, heights[id - 1], 1e-4f);
        EXPECT_NEAR(p.x, -1.177605f, 1e-5f);
        EXPECT_NEAR(p.z, -1.028187f, 1e-5f);
        before.push_back(v);
    }
    EXPECT_EQ(ViewOf(4), nullptr);

    Build(4, 1);
    Send::SendMsg(SendType::FloorUnlock);
    ASSERT_EQ(Current()->floorViewDic.size(), 4u);
    ASSERT_NE(ViewOf(4), nullptr);
    EXPECT_NEAR(ViewOf(4)->Trans->LocalPosition().y, -1.3f + 3 * 2.54f, 1e-4f);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(ViewOf(id), before[id - 1]);
    }
}

TEST_F(SceneViewTest, TwoNextRequestsWithinASlideSwitchOnceAndTheOldViewLeavesAfterIt) {
    StartWith({{1, 1}, {11, 1}});
    FactoryView *first = Current();
    ASSERT_NE(first, nullptr);
    Send::SendMsg(SendType::NextFactory);
    // The current factory changes as soon as the request is handled, while the views are still
    // sliding. The start position of 25 can be checked exactly because no frame has been played
    // since.
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    FactoryView *second = Current();
    EXPECT_NE(second, first);
    EXPECT_TRUE(FactoryViewMgr::Instance().InChange());
    EXPECT_FLOAT_EQ(second->Trans->LocalPosition().x, 25.0f) << "the next factory comes in from the right";

    Play(0.1f);
    Send::SendMsg(SendType::PreFactory); // dropped: the slide still runs
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    EXPECT_EQ(Current(), second);
    EXPECT_TRUE(first->ItemGO->ActiveSelf()) << "the old view stays while it slides out";
    EXPECT_LT(first->Trans->LocalPosition().x, 0.0f);

    // With the 0.1 s already played, this makes 0.3 s, enough for the slide to end. Only then is
    // the old view cleared: its model is hidden and its floor dictionary emptied, but the view
    // object itself stays alive and can be inspected.
    Play(0.2f);
    EXPECT_FALSE(FactoryViewMgr::Instance().InChange());
    EXPECT_FALSE(first->ItemGO->ActiveSelf());
    EXPECT_EQ(first->State, ItemState::None);
    EXPECT_TRUE(first->floorViewDic.empty());
    EXPECT_FLOAT_EQ(second->Trans->LocalPosition().x, 0.0f);
}

TEST_F(SceneViewTest, ShowingAFactoryAgainReusesItsViewsAndMakesNoModel) {
    StartWith({{1, 1}, {2, 1}, {11, 1}});
    FactoryView *first = Current();
    FloorView *floor1 = ViewOf(1);
    Play(3.0f); // items on the belt, one in the grinder
    // These counts are taken before leaving. Equal counts on return show that no floor view or
    // child model was added, which the pointer checks on floor 1 alone could not prove.
    size_t floorViews = first->AllFloorViews().size();
    int floorsChildren = first->FloorParent->ChildCount();

    Send::SendMsg(SendType::FactoryChange); // the echo of a switch: nothing changes
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(ViewOf(1), floor1);

    Send::SendMsg(SendType::NextFactory);
    // The slide must be over before going back, since a request made during a slide is dropped and
    // factory 2 would stay on screen.
    Play(0.5f);
    Send::SendMsg(SendType::PreFactory);
    Play(3.0f);
    ASSERT_EQ(Current(), first);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    EXPECT_EQ(ViewOf(1), floor1) << "floor views come back to the floors they showed";
    EXPECT_EQ(first->AllFloorViews().size(), floorViews);
    EXPECT_EQ(first->FloorParent->ChildCount(), floorsChildren);
    EXPECT_FALSE(floor1->productUseList.empty()) << "the belt fills again";
}

TEST_F(SceneViewTest, PreviousWhileThePortalShowsOnlyHidesIt) {
    StartWith({{1, 1}, {11, 1}});
    Send::SendMsg(SendType::NextFactory);
    Play(0.5f);
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    std::string name = "Portal_" + std::to_string(FactoryMgr::Instance().GetPortalID());

    Send::SendMsg(SendType::ShowPortal);
    EXPECT_TRUE(FactoryMgr::Instance().InPortal());
    host::GameObject *portal = FactoryViewMgr::Instance().GetPortal(name);
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(portal->ActiveSelf());
    EXPECT_FALSE(CameraViewMgr::Instance().m_camera->Enabled());

    Send::SendMsg(SendType::PreFactory);
    EXPECT_FALSE(FactoryMgr::Instance().InPortal());
    EXPECT_FALSE(portal->ActiveSelf());
    EXPECT_TRUE(CameraViewMgr::Instance().m_camera->Enabled());
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2) << "the factory behind the portal stays";
    EXPECT_FALSE(FactoryViewMgr::Instance().InChange());
}

TEST_F(SceneViewTest, AFinishedItemWithoutAViewOnScreenIsLoggedAndNotCredited) {
    InitManagers();
    Build(1, 1);
    FactoryViewMgr::Instance().InitMsg(); // listening, but nothing shown
    ProductInfo *item = Factory(1)->GetProductInfo();
    item->SetData(Floor(1));
    // The message is sent by hand with the floor id, the item's SID and the item itself. The SID
    // travels as a view into the item, which therefore has to stay alive during the call.
    Send::SendMsg(SendType::ProductMoveComplete, {1, std::string_view(item->SID), item});
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "current Factory View is null!"));
    EXPECT_EQ(Factory(1)->Coin(), 0.0);
}

TEST_F(SceneViewTest, EnteringTheNextWorldLeavesThePortalAndShowsTheNewWorldsFirstFactory) {
    StartWith({{1, 1}, {11, 1}});
    Send::SendMsg(SendType::ShowPortal);
    // The name is built before the world changes, so it still refers to the portal just shown,
    // even if the portal id differs afterwards.
    std::string name = "Portal_" + std::to_string(FactoryMgr::Instance().GetPortalID());
    FactoryView *old = Current();
    FactoryMgr::Instance().EnterNextWorld(); // WorldChange, then the start factory
    EXPECT_FALSE(FactoryViewMgr::Instance().GetPortal(name)->ActiveSelf());
    EXPECT_FALSE(old->ItemGO->ActiveSelf()) << "the old world's views are cleared";
    EXPECT_EQ(old->State, ItemState::None);
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 3);
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), old);
    EXPECT_EQ(Current()->FactoryInfo, Factory(3));
    EXPECT_TRUE(Current()->ItemGO->ActiveSelf());
}

TEST_F(SceneViewTest, BuildingEveryFloorAtOnceGivesEachItsView) {
    StartWith({{1, 1}});
    Factory(1)->UnlockAll(); // UnlockAllView
    ASSERT_EQ(Current()->floorViewDic.size(), 10u);
    for (int id = 1; id <= 10; ++id) {
        ASSERT_NE(ViewOf(id), nullptr) << id;
        // Each floor is 2.54 above the one below, counted from -1.3 for floor 1, so floor 10
        // stands at -1.3 + 9 * 2.54 = 21.56.
        EXPECT_NEAR(ViewOf(id)->Trans->LocalPosition().y, -1.3f + (id - 1) * 2.54f, 1e-3f);
    }
    EXPECT_FALSE(Current()->FactoryUI->ItemGO->ActiveSelf()) << "nothing left to build";
}

TEST_F(SceneViewTest, AnItemInTheGrinderWhenItsFactoryLeavesTheScreenIsStillCredited) {
    BusRecorder bus{SendType::ProductMoveComplete, SendType::FloorEarnCoin};
    StartWith({{1, 1}, {11, 1}});
    ASSERT_TRUE(PlayUntil([&] { return bus.Count(SendType::ProductMoveComplete) > 0; }, 10.0f));
    PlayFrame(1.0f / 60.0f);
    ASSERT_EQ(bus.Count(SendType::FloorEarnCoin), 0u) << "the item is on its grinder route";
    double before = Factory(1)->Coin();
    Send::SendMsg(SendType::NextFactory);
    // The grinder route takes about 1 s at a product time of 2 without the boost, so 0.3 s is too
    // short for the item to finish it. The gain must therefore come from clearing the view, which
    // pays the pending item without sending FloorEarnCoin.
    Play(0.3f); // the slide ends and the old view is cleared
    EXPECT_EQ(Factory(1)->Coin() - before, std::nearbyint(Floor(1)->gain));
    EXPECT_EQ(bus.Count(SendType::FloorEarnCoin), 0u) << "off screen: no pop-up";
}

TEST_F(SceneViewTest, CoinsOfACreditLandOnTheShownFactorysPileAndCollectingLiftsIt) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    CoinPorxy &pile = *Current()->coinPorxy;
    ASSERT_TRUE(PlayUntil([&] { return pile.curNum >= 8; }, 30.0f)) << "counted coins " << pile.curNum;
    // The count rises when a coin is thrown, not when it lands, so some of the eight may still be
    // in the air. These seconds let them come down.
    Play(3.0f);
    // A landed coin is in one of two lists: coinInfoList while it has a physical body, coinList
    // once it has settled into a static model. Either one being filled is enough.
    EXPECT_FALSE(pile.coinInfoList.empty() && pile.coinList.empty()) << "coins rest on the pile";
    Send::SendMsg(SendType::FactoryCoinCollect);
    // Both values are checked before another frame runs, because the pile's next update may count
    // coins still high above it again and clear isCollect.
    EXPECT_EQ(pile.curNum, 0);
    EXPECT_TRUE(pile.isCollect);
}
