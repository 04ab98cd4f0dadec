// Damaged meta tables never crash the meta systems: a seeded run mutates the
// shipped rows (bad numbers, empty and huge cells, unknown names, lost and
// doubled lines), then starts every manager and plays a few minutes on them.
#include "MetaFixture.h"
#include "common/ManagerStartup.h"
#include "common/TableMutation.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/TimeMgr.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOMgr.h"
#include "meta/MissionMgr.h"
#include "meta/RateMgr.h"
#include "meta/ShopMgr.h"
#include "meta/SpinMgr.h"
#include "meta/TipMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Replaces cells and lines of the rows (lines 3 on) with hostile variants.
std::string Mutate(const std::string &text, std::mt19937 &rng) {
    // The hostile cells aim at different readers. There are empty text, the two limits of a 32-bit
    // int, numbers too large for a float though not for a double, "nan", a list with a word in it,
    // a list that repeats one id, enum names that land in columns of another type, and format text
    // with an unclosed brace.
    static const std::vector<std::string> cells = {
        "",      "-1",     "0",   "2147483647",  "-2147483648", "abc",     "1e40",
        "-1e40", "nan",    "0.5", "99,x,7",      "9999",        "Diamond", "Epic",
        "Null",  "{0}{1}", "{",   "Boost_x1000", "Product",     "3,3,3"};
    return MutateTableRows(text, rng, cells, 20, 6);
}

// The generator is taken by reference, so each table continues the same sequence instead of
// getting the same damage as the one before.
template <class T> void LoadMutated(std::mt19937 &rng) {
    LoadTable<T>(Mutate(ReadShippedTable(T::TableName()), rng));
}
template <class T> void LoadShipped() { LoadTable<T>(ReadShippedTable(T::TableName())); }

TEST(MetaFuzz, DamagedTablesNeverCrashTheMetaSystems) {
    // One fixed seed serves all 150 rounds. The damage of a later round depends on the draws of
    // the earlier ones, so a failing round has to be reached by running from the start.
    std::mt19937 rng(20261222);
    host::LogCapture log; // keep the expected error lines out of the output
    // These five tables stay intact and are loaded once, because the play below takes the current
    // factory and its first floor without a check.
    LoadShipped<RefWorld>();
    LoadShipped<RefMap>();
    LoadShipped<RefProduct>();
    LoadShipped<RefFloor>();
    LoadShipped<RefBoost>();
    for (int round = 0; round < 150; ++round) {
        // A fresh store for each round keeps levels and counts saved on one set of damaged rows
        // from leaking into the next.
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        LoadMutated<RefCEOSkill>(rng);
        LoadMutated<RefCEO>(rng);
        LoadMutated<RefMission>(rng);
        LoadMutated<RefSpin>(rng);
        LoadMutated<RefUpgrade>(rng);
        LoadMutated<RefAchievement>(rng);
        LoadMutated<RefShop>(rng);
        LoadMutated<RefTipGift>(rng);
        LoadMutated<RefTipGuide>(rng);
        LoadMutated<RefTipNews>(rng);

        CurrencyMgr &wallet = CurrencyMgr::Instance();
        // Start-up comes after the store and the tables are in place, since the managers are
        // singletons that live on from round to round.
        testkit::StartGameLogic();
        FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front()->TryUnlock(false, false);
        // The wallet is filled so that the purchases below have something to spend and do not all
        // stop at the price.
        wallet.SetDiamond(500);
        wallet.SetGold(1e6);

        for (int second = 0; second < 240; ++second) {
            host::Services::Get().Time().Advance(1.0f);
            TimeMgr::Instance().Update();
            FactoryMgr::Instance().Update();
            TipMgr::Instance().Update();
            Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, second % 12, 3});
            // The two remainders run through 0 to 10 and 0 to 3. As 11 and 4 share no factor, each
            // of the 44 pairs turns up within 44 seconds.
            Send::SendMsg(SendType::MissionValueAdd,
                          {MissionType::ReachFloor, double(second % 11), second % 4});
            // Buying and claiming run at seconds 0, 20, 40 up to 220, which is 12 times a round.
            if (second % 20 != 0) {
                continue;
            }
            for (UpgradeType type : {UpgradeType::Common, UpgradeType::Epic}) {
                for (UpgradeInfo *info : UpgradeMgr::Instance().GetTypeList(type)) {
                    // The results are thrown away: the calls are here to run the text and progress
                    // code over damaged cells.
                    info->GetProfitStr(0);
                    info->GetProfitStr(1);
                    info->GetLvProgress();
                    if (info->CanUpgrade() || info->CanFreeUpgradeCount() > 0) {
                        info->Upgrade(info->CanFreeUpgradeCount() > 0);
                    }
                }
            }
            CEOMgr::Instance().RandomHire(false);
            for (const auto &ceo : CEOMgr::Instance().InfoList()) {
                if (ceo->Lv() > 0 && !ceo->IsMax()) {
                    ceo->Upgrade(false);
                }
            }
            // CompleteMission is called without asking CanComplete first, so slots that are not
            // finished go through it as well. The achievements below are treated the same way.
            for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
                slot->GetDesc();
                slot->CompleteMission();
            }
            for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
                data->GetProgress();
                data->Complete();
            }
            for (ItemType kind : {ItemType::TimeWarp, ItemType::Boost}) {
                for (ShopItemInfo *item : ShopMgr::Instance().GetTypeList(kind)) {
                    if (item->CanUnLock()) {
                        item->UnLock();
                    }
                }
            }
            // The index may match no slice once rows are lost, hence the null check.
            if (const SpinInfo *slice = SpinMgr::Instance().GetSpinInfo(SpinMgr::Instance().GetSpinIndex())) {
                slice->GetReward();
            }
            Send::SendMsg(SendType::ShowRate, {1, second % 20});
        }
        Send::SendMsg(SendType::SaveGame);
        // A NaN would spread through every later sum and make comparisons with it false, so it is
        // looked for in both wallets at the end of each round.
        ASSERT_FALSE(std::isnan(wallet.Gold())) << "round " << round;
        ASSERT_FALSE(std::isnan(wallet.Diamond())) << "round " << round;
        ASSERT_LE(MissionMgr::Instance().CompleteCount(), 3);
    }
}

} // namespace
