// The bot's restart check: a snapshot of the running game compared with the game as
// it stands after a restart. A change to the wallet, a floor or any of the counts is
// named; an unchanged game shows no difference.
#include "autoplay/Progress.h"
#include "ui/GameScreenFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "meta/AchievementData.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/UpgradeInfo.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"

#include <functional>

namespace {

// Takes a snapshot of the running game through Progress, changes one value and reads back the list
// of differences. The cases share one game and one Progress and never undo their changes, so each
// takes a new snapshot first, which absorbs what the earlier cases did.
class RestartCheck : public GameScreenTest {};

TEST_F(RestartCheck, NamesEveryChangedValueAndNothingElse) {
    autoplay::Progress progress;
    progress.TakeSnapshot();
    EXPECT_TRUE(progress.CheckAgainstSnapshot().empty());

    UpgradeInfo *research = UpgradeMgr::Instance().GetInfo(RefUpgrade::cacheMap.begin()->first);
    // The cases below dereference this pointer and element 0 of the lists, so a missing record has
    // to stop the test here.
    ASSERT_NE(research, nullptr);
    ASSERT_FALSE(CEOMgr::Instance().InfoList().empty());
    ASSERT_FALSE(AchievementMgr::Instance().GetDataList().empty());
    ASSERT_FALSE(MissionMgr::Instance().CurMissionList().empty());
    struct Case {
        const char *part;
        std::function<void()> change;
    };
    // The lambdas look up their target when they run; only research is captured as a pointer
    // beforehand.
    const Case cases[] = {
        {"gold", [] { CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + 1); }},
        {"diamond", [] { CurrencyMgr::Instance().SetDiamond(CurrencyMgr::Instance().Diamond() + 1); }},
        {"floors", [] { Current()->FloorDic()[0]->SetLevel(Current()->FloorDic()[0]->Level() + 1); }},
        {"research", [research] { research->SetLv(research->Lv() + 1); }},
        {"ceoLevels",
         [] { CEOMgr::Instance().InfoList()[0]->SetLv(CEOMgr::Instance().InfoList()[0]->Lv() + 1); }},
        {"ceoHires", [] { CEOMgr::Instance().SetHireCount(CEOMgr::Instance().HireCount() + 1); }},
        {"achievements",
         [] {
             AchievementData *a = AchievementMgr::Instance().GetDataList()[0];
             a->SetCurValue(a->CurValue() + 1);
         }},
        {"currentMissions",
         [] {
             MissionInfo *m = MissionMgr::Instance().CurMissionList()[0].get();
             m->SetCurValue(m->CurValue() + 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        progress.TakeSnapshot();
        c.change();
        const std::vector<std::string> differences = progress.CheckAgainstSnapshot();
        // Exactly one entry also shows that a change to one part does not spill into another, and
        // it makes differences[0] valid.
        ASSERT_EQ(differences.size(), 1u);
        // Searching from position 0 backwards can match only at the start, so 0 means the entry
        // begins with, say, "gold: "; the rest is left open.
        EXPECT_EQ(differences[0].rfind(std::string(c.part) + ": ", 0), 0u) << differences[0];
    }
}

} // namespace
