// Missions: slot filling, progress counters, collection and refill.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "framework/SaveKeys.h"
#include "meta/MissionMgr.h"
#include "refdata/RefMission.h"

namespace {

// Drives the mission manager through bus messages and checks three slots, the stored keys and the
// wallet. Once SetUp has loaded this four-row table, mgr.Init() fills the slots in row order or
// restores them from stored keys. Progress then arrives as MissionValueAdd messages, and
// collecting a finished mission pays its reward and refills the slot. Rows 2 and 3 share the type
// ReachFloor and two slots may not offer the same type, so row 3 has to wait for row 2; most
// refill expectations follow from that.
constexpr std::string_view STORY =
    "mission\n"
    "MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n"
    "1\tUnlockFactory\tGlobal\t0\t1\tOpen a factory\tDiamond\t5\n"
    "2\tReachFloor\tSingle\t3\t2\tFloor {1} in {0}\tDiamond\t6\n"
    "3\tReachFloor\tSingle\t1\t4\tFloor {1} in {0}\tDiamond\t7\n"
    "4\tReachFloorAny\tGlobal\t0\t5\tFloor {0}\tDiamond\t8\n";

class MissionMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefMission>(STORY);
        CurrencyMgr::Instance().Init();
    }
    static void Progress(MissionType type, double value, int factoryId) {
        // The payload order is type, value, factory id. ReachFloorAny and PlayTime are sent with
        // factory 0 because their progress is not kept per factory.
        Send::SendMsg(SendType::MissionValueAdd, {type, value, factoryId});
    }
    std::vector<MissionType> SlotTypes() const {
        std::vector<MissionType> types;
        // The result keeps the slot order, so the expected vectors also check which slot holds
        // which type.
        for (const auto &slot : mgr.CurMissionList()) {
            types.push_back(slot->GetMissionType());
        }
        return types;
    }
    MissionMgr &mgr = MissionMgr::Instance();
};

TEST_F(MissionMgrTest, FreshGameWithoutIncomeTakesStoryMissionsThenPlayTime) {
    mgr.Init();
    // Mission 3 repeats ReachFloor (on offer in slot 1), so slot 2 gets the only
    // kind that needs no income: play time.
    EXPECT_EQ(SlotTypes(), (std::vector<MissionType>{MissionType::UnlockFactory, MissionType::ReachFloor,
                                                     MissionType::PlayTime}));
    EXPECT_EQ(mgr.GetMissionInfo(0)->DataID(), 1);
    EXPECT_EQ(mgr.GetMissionInfo(1)->DataID(), 2);
    MissionInfo *play = mgr.GetMissionInfo(2);
    // A generated mission has no story row behind it and reports id 0.
    EXPECT_EQ(play->DataID(), 0);
    // The generated target can differ from run to run, so the test checks its range and derives
    // the reward from it: 5 minutes pay 3, 8 minutes pay 6.
    EXPECT_GE(play->TargetValue(), 5);
    EXPECT_LE(play->TargetValue(), 8);
    EXPECT_EQ(play->Reward(), static_cast<int>(play->TargetValue()) - 2);
    EXPECT_EQ(play->GetDesc(), "Play for {0}m");
    // GetMissionData takes the story id, while GetMissionInfo takes the slot index. Mission 3 is
    // waiting and stays Idle; mission 1 sits in slot 0 and is Doing.
    EXPECT_EQ(mgr.GetMissionData(3)->GetMissionState(), MissionState::Idle);
    EXPECT_EQ(mgr.GetMissionData(1)->GetMissionState(), MissionState::Doing);
    EXPECT_EQ(mgr.CompleteCount(), 0);
}

TEST_F(MissionMgrTest, CountersWithAndWithoutAFactory) {
    mgr.Init();
    // The unlock counter counts one per message, whatever the value.
    Progress(MissionType::UnlockFactory, 7, 7);
    EXPECT_EQ(Store().GetString("UnlockFactory", ""), "1");
    // Floor counters keep the maximum, per factory when one is named.
    Progress(MissionType::ReachFloor, 2, 3);
    // A lower floor after a higher one tells a maximum from the alternatives: the last value would
    // be 1 and a sum 3, but 2 must stay.
    Progress(MissionType::ReachFloor, 1, 3);
    Progress(MissionType::ReachFloor, 5, 1);
    Progress(MissionType::ReachFloorAny, 12, 0);
    Progress(MissionType::ReachFloorAny, 4, 0);
    EXPECT_EQ(Store().GetString("ReachFloor_3", ""), "2");
    EXPECT_EQ(Store().GetString("ReachFloor_1", ""), "5");
    EXPECT_EQ(Store().GetString("ReachFloorAny", ""), "12");
    // A message that names a factory writes the suffixed key only.
    EXPECT_FALSE(Store().HasKey("ReachFloor"));
    // The factory-3 mission reads factory 3 only.
    EXPECT_EQ(mgr.GetMissionInfo(1)->CurValue(), 2);
    // Slot 0 stands at 1 of 1 and slot 1 at 2 of 2. Floor 5 in factory 1 would satisfy mission 3,
    // but that mission is in no slot and does not count.
    EXPECT_EQ(mgr.CompleteCount(), 2);
}

TEST_F(MissionMgrTest, CollectingPaysAndRefillsInStoryOrder) {
    mgr.Init();
    // Recording starts after Init, so the counts below cover only what progress and collection
    // send.
    BusRecorder bus{SendType::MissionTip, SendType::MissionComplete, SendType::MissionValueChange};
    // The slot object outlives its mission: after the refill the same pointer shows the slot's new
    // content.
    MissionInfo *slot0 = mgr.GetMissionInfo(0);
    EXPECT_FALSE(slot0->CanComplete());
    slot0->CompleteMission(); // not reached: nothing happens
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);

    Progress(MissionType::UnlockFactory, 1, 1);
    EXPECT_EQ(bus.Count(SendType::MissionValueChange), 1u);
    EXPECT_EQ(bus.Count(SendType::MissionTip), 1u);
    EXPECT_EQ(mgr.CompleteCount(), 1);
    slot0->CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5);
    EXPECT_EQ(mgr.GetMissionData(1)->GetMissionState(), MissionState::Complete);
    EXPECT_EQ(bus.Count(SendType::MissionComplete), 1u);
    // The argument is the slot index 0, not the story id 1.
    EXPECT_EQ(bus.Last(SendType::MissionComplete)->args[0].AsInt(), 0);
    // Mission 3 is still blocked by slot 1's ReachFloor, so mission 4 waits behind
    // it and the slot gets a generated one; with no income only play time, which
    // slot 2 already has: the slot stays empty.
    EXPECT_EQ(slot0->GetMissionType(), MissionType::Null);
    // An emptied slot is written out as zeros. The fallbacks "" and -1 differ from zero, so a
    // missing key would fail these checks.
    EXPECT_EQ(Store().GetString(SaveKeys::MissionTarget(0), ""), "0");
    EXPECT_EQ(Store().GetInt(SaveKeys::MissionType(0), -1), 0);
    // An empty slot has target 0 but does not count as complete.
    EXPECT_EQ(mgr.CompleteCount(), 0);

    // Collecting slot 1 frees ReachFloor: slot 1 takes mission 3, and the empty
    // slot 0 is refilled with mission 4.
    Progress(MissionType::ReachFloor, 2, 3);
    mgr.GetMissionInfo(1)->CompleteMission();
    // 5 from mission 1 plus 6 from mission 2.
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 11);
    EXPECT_EQ(mgr.GetMissionInfo(1)->DataID(), 3);
    EXPECT_EQ(mgr.GetMissionInfo(0)->DataID(), 4);
    EXPECT_EQ(SlotTypes(), (std::vector<MissionType>{MissionType::ReachFloorAny, MissionType::ReachFloor,
                                                     MissionType::PlayTime}));
}

TEST_F(MissionMgrTest, GeneratedProgressIsRoundedAndStored) {
    mgr.Init();
    MissionInfo *play = mgr.GetMissionInfo(2);
    struct Case {
        double add, expected;
    };
    // Halves go to the even neighbour.
    for (Case c : {Case{2.5, 2}, Case{1.5, 4}, Case{-0.5, 4}, Case{0.25, 4}}) {
        Progress(MissionType::PlayTime, c.add, 0);
        EXPECT_EQ(play->CurValue(), c.expected) << c.add;
        EXPECT_EQ(Store().GetString(SaveKeys::MissionCur(2), ""),
                  std::to_string(static_cast<int>(c.expected)));
    }
}

TEST_F(MissionMgrTest, SlotsComeBackAfterARestart) {
    mgr.Init();
    Progress(MissionType::PlayTime, 3, 0);
    Progress(MissionType::ReachFloor, 1, 3);
    // Target and reward are noted before the restart because a newly generated mission could get
    // other numbers.
    double target = mgr.GetMissionInfo(2)->TargetValue();
    int reward = mgr.GetMissionInfo(2)->Reward();
    // Clear drops the state in memory but leaves the stored keys, from which the second Init
    // restores the slots.
    mgr.Clear();
    mgr.Init();
    EXPECT_EQ(SlotTypes(), (std::vector<MissionType>{MissionType::UnlockFactory, MissionType::ReachFloor,
                                                     MissionType::PlayTime}));
    EXPECT_EQ(mgr.GetMissionInfo(2)->CurValue(), 3);
    EXPECT_EQ(mgr.GetMissionInfo(2)->TargetValue(), target);
    EXPECT_EQ(mgr.GetMissionInfo(2)->Reward(), reward);
    EXPECT_EQ(mgr.GetMissionInfo(1)->CurValue(), 1);
}

TEST_F(MissionMgrTest, StaleStoredMissionReadsAsGenerated) {
    // No table row has id 99. The keys must be written before Init, which reads them.
    Store().SetInt(SaveKeys::MissionDataID(0), 99);
    Store().SetString(SaveKeys::MissionTarget(0), "10");
    Store().SetInt(SaveKeys::MissionType(0), static_cast<int>(MissionType::PlayTime));
    Store().SetString(SaveKeys::MissionCur(0), "4");
    mgr.Init();
    MissionInfo *slot0 = mgr.GetMissionInfo(0);
    EXPECT_EQ(slot0->missionData, nullptr);
    EXPECT_EQ(slot0->GetMissionType(), MissionType::PlayTime);
    EXPECT_EQ(slot0->CurValue(), 4);
    // A target of 10 lies outside the generated range of 5 to 8, so it can only come from the
    // stored key.
    EXPECT_EQ(slot0->TargetValue(), 10);
}

} // namespace
