/*
 * Builds the factories from the floor table and drives them: each frame updates the factories of
 * the current world, then advances the speed boost, automatic collection and the periodic save.
 * Bus messages start the bonuses and trigger recalculation when research, CEOs or achievements
 * change. Recalculation runs upwards, from floor values to each factory's income sum to the grand
 * total, and a step taken early would add up stale figures. The current world's row sets the
 * factory range for updates, collection and navigation, while offline gains and the income total
 * cover the factories of all worlds.
 */
#include "economy/FactoryMgr.h"

#include "economy/EconomyBonuses.h"
#include "economy/PeriodicSave.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Services.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Sums of table numbers (factory ranges) taken in 64 bits, back in int range.
int ClampInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A bonus lasts its base period plus its research seconds. Damaged research
// (not a number, endless) adds nothing, and no bonus runs beyond a day.
constexpr float MAX_BONUS_PERIOD = 86400;
// With a base of 300, an extra of 120 gives 420, an extra of 90000 is cut to 86400 and an extra of
// -400 gives 0.
float BonusPeriod(float base, float extra) {
    if (!std::isfinite(extra)) {
        return base;
    }
    return std::clamp(base + extra, 0.0f, MAX_BONUS_PERIOD);
}
} // namespace

void FactoryMgr::Init() {
    m_curWorldID = LocalSave::GetInt(SaveKeys::CUR_WORLD_ID_KEY, 100);
    // The world row has to be known before the factory is read, since its range bounds the stored
    // factory ID.
    refWorld = ::RefWorld::cacheMap.Find(m_curWorldID);
    // The factory shown belongs to the current world: one outside it (a damaged save)
    // would leave the screen without a factory.
    if (refWorld && refWorld->StartFactory <= refWorld->EndFactory) {
        m_curFactoryID = LocalSave::GetIntInRange(SaveKeys::CURRENT_FACTORY_ID_KEY, refWorld->StartFactory,
                                                  refWorld->StartFactory, refWorld->EndFactory);
    } else {
        m_curFactoryID = LocalSave::GetInt(SaveKeys::CURRENT_FACTORY_ID_KEY, 1);
    }
    maxWorldID = 0;
    for (const auto &[key, world] : ::RefWorld::cacheMap) {
        // Ends up as the Index of the last row visited, so it relies on the table listing its
        // worlds in ascending order.
        maxWorldID = world.Index;
    }

    // Group the floor rows by factory, in order of first appearance.
    std::vector<int> order;
    // The groups hold pointers into the floor table and the floors keep them, so the table rows
    // must outlive the factories.
    std::map<int, std::vector<const RefFloor *>> groups;
    for (const auto &[key, row] : RefFloor::cacheMap) {
        auto &group = groups[row.Factory];
        if (group.empty()) {
            order.push_back(row.Factory);
        }
        group.push_back(&row);
    }
    factoryDic.clear();
    for (int factory : order) {
        factoryDic[factory] = std::make_unique<FactoryInfo>(factory, groups[factory]);
    }
    // Runs after all factories exist, because the total adds up the whole map.
    RefreshProfit(); // also sets the income totals
    InitMsg();

    TimeMgr::Instance().SetIncomeSource([] { return FactoryMgr::Instance().FactorysPerSecondIncome(); });
    PeriodicSave::Instance().Add(this, [] { FactoryMgr::Instance().SaveData(); });
}

void FactoryMgr::InitMsg() {
    static constexpr MsgHandler<FactoryMgr> handlers[] = {
        {SendType::SaveGame, &FactoryMgr::OnSaveGame},
        {SendType::OpenBoost, &FactoryMgr::OnOpenBoost},
        {SendType::CEOUpgrade, &FactoryMgr::OnCEOUpgrade},
        {SendType::ResearchRefresh, &FactoryMgr::OnResearchRefresh},
        {SendType::OfflineTimeGain, &FactoryMgr::OnOfflineTimeGain},
        {SendType::OpenAutoCollect, &FactoryMgr::OnOpenAutoCollect},
        {SendType::TrySetTotalSecondIncome, &FactoryMgr::OnTrySetTotalSecondIncome},
        {SendType::AchievementProfitChange, &FactoryMgr::OnAchievementProfitChange},
    };
    subscriptions.Register(this, handlers);
}

void FactoryMgr::ClearMsg() { subscriptions.Clear(); }

// ---- frame

bool FactoryMgr::InCurrentWorld(int factoryID) const {
    // Without a world row there is no range to test, so every factory counts as inside.
    return !refWorld || (factoryID >= refWorld->StartFactory && factoryID <= refWorld->EndFactory);
}

void FactoryMgr::Update() {
    const host::GameTime &time = host::Services::Get().Time();
    // Taken before the boost clock advances, so the frame in which the boost runs out is still
    // played at boosted speed.
    float m = boostOpen ? boostMul : 1.0f;
    // The map is ordered by factory ID, so these bounds cover StartFactory to EndFactory inclusive
    // and skip IDs that have no factory.
    auto first = refWorld ? factoryDic.lower_bound(refWorld->StartFactory) : factoryDic.begin();
    auto last = refWorld ? factoryDic.upper_bound(refWorld->EndFactory) : factoryDic.end();
    // A world row whose range is backwards holds no factory (and must not walk past the map).
    if (refWorld && refWorld->StartFactory > refWorld->EndFactory) {
        first = last = factoryDic.end();
    }
    for (auto it = first; it != last; ++it) {
        it->second->Update(m);
    }

    if (boostOpen) {
        boostTime += time.DeltaTime();
        if (boostTime >= BoostPeriod()) {
            // The flag has to drop before the income refresh, because the floors read BoostOpen
            // while computing their income.
            boostOpen = false;
            boostTime = 0;
            RefreshAllSecondIncome();
            Send::SendMsg(SendType::SpeedBoostOpen, {false});
        }
    }
    if (autoCollect) {
        collectTime += time.DeltaTime();
        // A collection empties the factories whatever the time passed, so one long frame needs
        // just one collection. This test stands before the expiry test, so a collection due in the
        // final frame still takes place.
        if (collectTime - lastCollectTime >= offsetCollectTime) {
            lastCollectTime = collectTime;
            TotalCollect();
        }
        if (collectTime >= CollectPeriod()) {
            collectTime = 0;
            lastCollectTime = 0;
            autoCollect = false;
            Send::SendMsg(SendType::AutoCollectOpen, {false});
        }
    }
    PeriodicSave::Instance().Tick(time.UnscaledDeltaTime());
}

void FactoryMgr::TotalCollect() {
    // Factories of other worlds keep their uncollected cash.
    for (auto &[id, factory] : factoryDic) {
        if (InCurrentWorld(id)) {
            factory->CollectCoin();
        }
    }
    Send::SendMsg(SendType::FactoryCoinChange, {m_curFactoryID});
}

// ---- properties and queries

void FactoryMgr::SetCurFactoryID(int value) {
    // The new ID is in place before FactoryChange goes out, so listeners that ask for the current
    // factory get the new one.
    m_curFactoryID = value;
    LocalSave::SetInt(SaveKeys::CURRENT_FACTORY_ID_KEY, value);
    Send::SendMsg(SendType::FactoryChange);
}

void FactoryMgr::SetCurWorldID(int value) {
    // Leaves refWorld untouched; a change of world must move both, as EnterNextWorld does.
    m_curWorldID = value;
    LocalSave::SetInt(SaveKeys::CUR_WORLD_ID_KEY, value);
}

// Logs an error for an unknown ID, so code that expects misses searches factoryDic directly, as
// GetUnlcokFloorCount does.
FactoryInfo *FactoryMgr::GetFacotryInfoFromID(int factoryID) const {
    auto it = factoryDic.find(factoryID);
    if (it == factoryDic.end()) {
        host::Log::Error("FactoryInfo is null: " + std::to_string(factoryID));
        return nullptr;
    }
    return it->second.get();
}

FactoryInfo *FactoryMgr::GetCurrentFactory() const { return GetFacotryInfoFromID(m_curFactoryID); }

// Picks the first world whose EndFactory reaches the ID, which needs rows in ascending order. With
// worlds ending at 10 and 20, factory 12 falls in the second. An ID beyond the last world gets the
// last world's Index, and an empty table gives 0.
int FactoryMgr::GetWorldID(int factoryID) const {
    int last = 0;
    for (const auto &[key, world] : ::RefWorld::cacheMap) {
        if (world.EndFactory >= factoryID) {
            return world.Index;
        }
        last = world.Index;
    }
    return last;
}

const RefMap *FactoryMgr::GetMapFromID(int id) const {
    const RefMap *map = RefMap::cacheMap.Find(id);
    if (!map) {
        host::Log::Error("error RefMap key:" + std::to_string(id));
    }
    return map;
}

const RefMap *FactoryMgr::GetCurrentMap() const { return GetMapFromID(m_curFactoryID); }

int FactoryMgr::GetUnlcokFloorCount() const {
    auto it = factoryDic.find(m_curFactoryID);
    if (it == factoryDic.end()) {
        return 0;
    }
    int count = 0;
    for (const auto &floor : it->second->FloorDic()) {
        count += floor->State == FloorState::Unlock;
    }
    return count;
}

int FactoryMgr::GetPointCount() const {
    // Both ends count, so factories 11 to 20 give 10. The sum is taken in 64 bits because
    // EndFactory + 1 could overflow an int.
    return refWorld ? ClampInt(int64_t{refWorld->EndFactory} + 1 - refWorld->StartFactory) : 0;
}

bool FactoryMgr::IsFactoryInfoComplete(int index) const {
    // The index counts from 0 at the world's first factory: with StartFactory 11, index 2 is
    // factory 13. Without a world row counting starts at factory 1.
    int id = ClampInt(int64_t{refWorld ? refWorld->StartFactory : 1} + index);
    auto it = factoryDic.find(id);
    if (it == factoryDic.end()) {
        host::Log::Error("factoryInfo is null : " + std::to_string(id));
        return false;
    }
    return it->second->IsCompleted();
}

float FactoryMgr::BoostPeriod() const { return BonusPeriod(MAX_BOOST_TIME, extraBoostTime); }

float FactoryMgr::CollectPeriod() const { return BonusPeriod(MAX_COLLEC_TIME, extraAutoTime); }

// With a period of 420 and 0.5 seconds gone, 419.5 is cut to 419. The clock rests at 0 while no
// boost runs, so the full period is returned then.
int FactoryMgr::GetBoostTime() const { return static_cast<int>(std::trunc(BoostPeriod() - boostTime)); }

int FactoryMgr::GetCollectTime() const { return static_cast<int>(std::trunc(CollectPeriod() - collectTime)); }

// ---- navigation

int FactoryMgr::GetNextFactoryID(bool isNext) const {
    // Returns 0 when there is no factory to go to. Backwards stops at the world's first factory:
    // with StartFactory 11, factory 12 leads to 11 and factory 11 to 0.
    int c = m_curFactoryID;
    if (!isNext) {
        int64_t lower = refWorld ? int64_t{refWorld->StartFactory} - 1 : 0;
        return int64_t{c} - 1 > lower ? c - 1 : 0;
    }
    int upper = refWorld ? refWorld->EndFactory : static_cast<int>(factoryDic.size());
    int64_t n = int64_t{c} + 1;
    auto current = factoryDic.find(c);
    bool currentOpen = current != factoryDic.end() && current->second->IsUnlock();
    // Going forward needs an existing factory within the range and the first floor of the current
    // one built. The range test comes first so that the cast to int cannot overflow.
    if (n <= upper && factoryDic.count(static_cast<int>(n)) && currentOpen) {
        return static_cast<int>(n);
    }
    return 0;
}

FactoryInfo *FactoryMgr::GetNextFactory(bool isNext) const {
    // At either end of the range the ID is 0, for which the lookup normally logs an error and
    // returns null, so callers should check the ID or the pointer.
    return GetFacotryInfoFromID(GetNextFactoryID(isNext));
}

bool FactoryMgr::IsShowNextWorld() const { return GetNextFactoryID(true) != 0; }

bool FactoryMgr::IsShowPreWorld() const { return GetNextFactoryID(false) > 0 || m_inPortal; }

bool FactoryMgr::IShowPortalworld() const {
    if (!refWorld) {
        host::Log::Error("RefWorld is null!");
        return false;
    }
    // True at the last factory of a world that has a later one, unless the player is already in
    // the portal.
    return GetNextFactoryID(true) == 0 && m_curFactoryID == refWorld->EndFactory && !m_inPortal &&
           m_curWorldID < maxWorldID;
}

bool FactoryMgr::IsCanPortal() const { return refWorld && m_curWorldID < maxWorldID; }

int FactoryMgr::GetPortalID() const {
    if (!refWorld) {
        host::Log::Error("refWorld is Null");
        // Falls back to the same world ID that Init uses when nothing is stored.
        return 100;
    }
    return refWorld->Index;
}

bool FactoryMgr::IsLastFloorCanUnlock() const {
    auto it = factoryDic.find(m_curFactoryID);
    if (it == factoryDic.end()) {
        return false;
    }
    FloorInfo *next = it->second->GetLastFloor(false);
    // An UnlockTime below 1 means no countdown has been started, so a floor already being built
    // does not count.
    return next && next->CanUnlock() && next->UnlockTime() < 1;
}

// ---- actions

void FactoryMgr::RefreshTotalPerSecondIncome() {
    // Adds up the cached sums of the factories; each must have run RefreshSecondIncome since its
    // floors last changed.
    double sum = 0;
    for (auto &[id, factory] : factoryDic) {
        sum += factory->FloorsPerSecondIncome;
    }
    factorysPerSecondIncome = sum;
    Send::SendMsg(SendType::FreshIncome);
}

// The floors' income counts the speed boost, so every cached figure follows it when it
// starts or ends (otherwise an upgrade during the boost left the total tripled for good).
void FactoryMgr::RefreshAllSecondIncome() {
    for (auto &[id, factory] : factoryDic) {
        factory->RefreshSecondIncome();
    }
    RefreshTotalPerSecondIncome();
}

void FactoryMgr::EnterNextWorld() {
    int64_t nextID = int64_t{m_curWorldID} + 1;
    const ::RefWorld *next =
        nextID <= INT_MAX ? ::RefWorld::cacheMap.Find(static_cast<int>(nextID)) : nullptr;
    // Without a next world row there is nowhere to go; stay rather than lose the world.
    if (!next) {
        host::Log::Error("error RefWorld key:" + std::to_string(nextID));
        return;
    }
    // The world ID and row are both switched before WorldChange goes out, so its listeners see the
    // new world. CurFactoryID is still the old one at that point, which is why the message carries
    // the new first factory.
    SetCurWorldID(m_curWorldID + 1);
    refWorld = next;
    Send::SendMsg(SendType::WorldChange, {refWorld->StartFactory});
    SetCurFactoryID(refWorld->StartFactory);
}

void FactoryMgr::UnlockAll() {
    for (auto &[id, factory] : factoryDic) {
        factory->UnlockAll();
    }
    Send::SendMsg(SendType::RefreshNewWorld);
}

void FactoryMgr::SaveData() {
    for (auto &[id, factory] : factoryDic) {
        factory->SaveData();
    }
}

void FactoryMgr::RefreshProfit() {
    // Research grants minutes while the bonus clocks count seconds: 2 becomes 120.
    extraAutoTime = EconomyBonuses::Research(ProfitType::AutoCollectTime) * 60;
    extraBoostTime = EconomyBonuses::Research(ProfitType::BoostTime) * 60;
    for (auto &[id, factory] : factoryDic) {
        factory->RefreshProfit();
    }
    // The cached totals feed the top bar and the offline reward: they follow every new profit.
    RefreshAllSecondIncome();
}

// ---- messages

void FactoryMgr::OnSaveGame(const MsgArgs &) { SaveData(); }

void FactoryMgr::OnOpenBoost(const MsgArgs &) {
    // Opening the boost again while it runs restarts the clock; the remaining time is not added.
    boostTime = 0;
    boostOpen = true;
    RefreshAllSecondIncome();
    Send::SendMsg(SendType::SpeedBoostOpen, {true});
}

void FactoryMgr::OnCEOUpgrade(const MsgArgs &) {
    for (auto &[id, factory] : factoryDic) {
        // CEO bonuses are read inside RefreshData, so the research and achievement factors need
        // not be fetched again.
        factory->RefreshFloorData();
    }
    RefreshAllSecondIncome();
}

void FactoryMgr::OnResearchRefresh(const MsgArgs &) { RefreshProfit(); }

void FactoryMgr::OnOfflineTimeGain(const MsgArgs &args) {
    // Senders may pass the seconds as a 64-bit or a plain int argument.
    int64_t seconds = args[0].Is(MsgArg::Kind::Int64) ? args[0].AsInt64() : args[0].AsInt();
    for (auto &[id, factory] : factoryDic) {
        factory->OffTimeGain(seconds);
    }
}

void FactoryMgr::OnOpenAutoCollect(const MsgArgs &) {
    autoCollect = true;
    collectTime = 0;
    lastCollectTime = 0;
    // The first collection happens at once; later ones follow when offsetCollectTime has passed.
    TotalCollect();
    Send::SendMsg(SendType::AutoCollectOpen, {true});
}

// UpgradeSuccess has already rebuilt its own factory's sum before sending this, so adding up the
// totals is enough.
void FactoryMgr::OnTrySetTotalSecondIncome(const MsgArgs &) { RefreshTotalPerSecondIncome(); }

// The achievement factor is fetched in the floors' RefreshProfit, so refreshing the floor data
// alone would miss it.
void FactoryMgr::OnAchievementProfitChange(const MsgArgs &) { RefreshProfit(); }
