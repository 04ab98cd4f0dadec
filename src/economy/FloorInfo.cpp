/*
 * Carries one floor from locked through its countdown to built, then produces items on a timer and
 * sets what each one earns. Level, prestige and countdown start are stored as they change, and the
 * state is worked out from them on loading. Speed, gain and unlock time are cached values, so a
 * change of level or prestige must be followed by RefreshData, then by the factory's sum and the
 * grand total. Frame updates poll the countdown or move the belt, while the Try methods check
 * conditions and funds before they act.
 */
#include "economy/FloorInfo.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyBonuses.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/ProductInfo.h"
#include "framework/LocalSave.h"
#include "framework/MissionType.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

int64_t Now() { return TimeMgr::GetTimeStamp(true); }

// Pads with leading zeros, so 7 with 4 digits gives 0007; longer numbers are not cut.
std::string Padded(int value, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

} // namespace

FloorInfo::FloorInfo(::FactoryInfo *factory, const ::RefFloor *row) : RefFloor(row), FactoryInfo(factory) {
    // A damaged save must not give a level past the top, a prestige past the floor's
    // own limit (its doubling overflows) or a countdown started before 1970.
    m_level = LocalSave::GetIntInRange(SaveKeys::FloorLevel(RefFloor->FloorID, RefFloor->Factory), 0, 0,
                                       FactoryInfo::MAX_FLOOR_LEVEL);
    m_prestigeLv = LocalSave::GetIntInRange(
        SaveKeys::FloorPrestigeLevel(RefFloor->FloorID, RefFloor->Factory), 0, 0, GetFloorID());
    m_unlockTime = LocalSave::GetInt64InRange(SaveKeys::FloorUnlockTime(RefFloor->FloorID, RefFloor->Factory),
                                              0, INT64_MAX);
    // The state itself is not stored. A floor whose countdown had finished comes back as
    // WaitCutDown, and the next progress check moves it on.
    if (m_level > 0) {
        State = FloorState::Unlock;
    } else if (m_unlockTime >= 1) {
        State = FloorState::WaitCutDown;
    } else {
        State = FloorState::Lock;
    }
    FactoryType = RefFloor->FactoryType;
    CurStepLevel = m_level % 5 + 1;
    // Comes last because the derived values need the loaded level and prestige.
    RefreshProfit();
}

// Stores the level but leaves gain and production time as they were; callers follow with
// RefreshData.
void FloorInfo::SetLevel(int value) {
    m_level = value;
    CurStepLevel = value % 5 + 1;
    LocalSave::SetInt(SaveKeys::FloorLevel(RefFloor->FloorID, RefFloor->Factory), value);
}

void FloorInfo::SetUnlockTime(int64_t value) {
    m_unlockTime = value;
    LocalSave::SetInt64(SaveKeys::FloorUnlockTime(RefFloor->FloorID, RefFloor->Factory), value);
}

void FloorInfo::SetPrestigeLv(int value) {
    m_prestigeLv = value;
    LocalSave::SetInt(SaveKeys::FloorPrestigeLevel(RefFloor->FloorID, RefFloor->Factory), value);
}

// ---- numbering

int FloorInfo::Remainder() const { return RefFloor->FloorID % MAX_FLOOR_COUNT; }

int FloorInfo::GetFloorID() const {
    // Numbers floors from 1 within their factory: with ten floors each, FloorID 23 is floor 3 and
    // FloorID 20, whose remainder is 0, is floor 10.
    int r = Remainder();
    return r == 0 ? MAX_FLOOR_COUNT : r;
}

int FloorInfo::GetFloorIndex() const {
    int count = FactoryInfo ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
    // Counts from 0, so with ten floors FloorID 23 gives 2 and 20 gives 9. The subtraction is done
    // in 64 bits so that the lowest int cannot overflow.
    return static_cast<int>((static_cast<int64_t>(RefFloor->FloorID) - 1) % count);
}

int FloorInfo::GetProductID() const { return RefFloor->ProductID; }

bool FloorInfo::IsShown() const { return FactoryInfo && FactoryInfo->IsCurrntChooseFactory(); }

// ---- derived values

void FloorInfo::RefreshProfit() {
    // Bonuses are fractions added to 1, so a total of 0.2 gives a factor of 1.2.
    ConveyorSpeedMul = EconomyBonuses::Research(ProfitType::ConveyorSpeed) + 1;
    productPriceMul = EconomyBonuses::Research(ProfitType::ProductPrice) + 1;
    int r = GetFloorID();
    // Efficiency and revenue research reach only the first three floors of a factory; the others
    // keep their initial factors.
    if (r >= 1 && r <= 3) {
        efficiencyMul = EconomyBonuses::Research(ProfitType::Efficiency) + 1;
        revenueMul = EconomyBonuses::Research(ProfitType::Revenue) + 1;
    }
    float p = EconomyBonuses::Achievement(FactoryMgr::Instance().GetWorldID(RefFloor->Factory));
    // The achievement factor can only rise: a lower reading leaves the best one in place.
    if (p > achieveProfit) {
        achieveProfit = p;
    }
    RefreshData();
}

void FloorInfo::RefreshData() {
    // Each prestige stage doubles the profit, so stage 3 gives 8. GetGain multiplies by this
    // value, so it has to be set before gain is computed.
    CurPrestigeProfit = std::pow(2.0, static_cast<double>(m_prestigeLv));
    if (m_level >= 1) {
        // The product row is looked up by the floor's level. A table speed of 0.5 with an
        // efficiency factor of 1.25 gives 0.625, and 2 / 0.625 is 3.2 seconds per item.
        const RefProduct *product = RefProduct::GetRef(m_level);
        float s = product ? product->Speed : BASE_SPEED;
        // A zero or negative speed in the table would stop the floor for good; use the base speed.
        if (!(s > 0)) {
            s = BASE_SPEED;
        }
        // Efficiency research (floors 1-3 only) speeds production up; a damaged
        // total (not a number, zero or below) leaves the table speed alone.
        float fast = s * efficiencyMul;
        productTime = 2.0f / (fast > 0 && std::isfinite(fast) ? fast : s);
    }
    gain = GetGain();
    int r = GetFloorID();
    CEOSkillType s = r == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
    // In minutes. A negative CEO total shortens it: 10 minutes with -0.04 leaves 9.6.
    TotalUnlockTime = RefFloor->UnlockTime * (1.0f + EconomyBonuses::CEO(s));
}

double FloorInfo::GetGain() const {
    // An unbuilt floor earns nothing. The power of ten follows the FloorID across all factories,
    // so FloorID 3 starts from 100 and FloorID 13 from 10 to the 12th.
    double base = 0;
    if (m_level >= 1) {
        double a = std::pow(10.0, static_cast<double>(RefFloor->FloorID) - 1);
        float b = static_cast<float>(m_level - 1) * BASE_LEVEL_GAIN + BASE_GAIN;
        float c = EconomyBonuses::CEO(CEOSkillType::Profits) + 1.0f;
        base = a * static_cast<double>(b) * static_cast<double>(c) * BASE_DATA_MUL;
    }
    return CurPrestigeProfit * (base * productPriceMul * revenueMul) * achieveProfit;
}

double FloorInfo::GetPerSecondIncome() const {
    // Guards the division for a floor whose production time is still 0.
    if (productTime == 0) {
        return 0;
    }
    int mul = FactoryMgr::Instance().BoostOpen() ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL;
    // A gain of 10 every 4 seconds gives 2.5, then times the boost or normal factor. The result
    // changes with the boost, so sums built from it must be redone when the boost starts or ends.
    return gain / static_cast<double>(productTime) * mul;
}

int FloorInfo::GetShowStep() const {
    if (m_level <= LAST_STEP_Level) {
        return m_level / STEP_MUL + 1;
    }
    // Past LAST_STEP_Level a step is ten levels wide and numbering goes on from 4: 3 levels past
    // it is step 4, 12 levels past it is step 5.
    return (m_level - LAST_STEP_Level) / 10 + 4;
}

float FloorInfo::GetStepProgress() const {
    if (m_level <= LAST_STEP_Level) {
        // CurStepLevel runs from 1 to 5, so taking 1 off makes a step start at zero progress.
        return static_cast<float>(CurStepLevel - 1) / STEP_MUL;
    }
    return static_cast<float>(m_level - LAST_STEP_Level) / 10.0f;
}

// ---- frame

bool FloorInfo::CutDown(float mul, float target) {
    // The countdown check and production share curTime. Reaching the target resets it to 0 and
    // drops the excess, so one call reports at most one completion, however long the frame.
    curTime += host::Services::Get().Time().DeltaTime() * mul;
    if (curTime >= target) {
        curTime = 0;
        return true;
    }
    return false;
}

void FloorInfo::Update(float speedMul) {
    switch (State) {
    case FloorState::WaitCutDown:
        // The countdown is polled at REFRESH_TIME intervals with a factor of 1, so the speed boost
        // does not hasten it.
        if (CutDown(1.0f, REFRESH_TIME)) {
            CheckUnlockTimeProgress();
        }
        break;
    case FloorState::Unlock: {
        if (CutDown(speedMul, productTime)) {
            Produce();
        }
        float mul = ConveyorSpeedMul * speedMul;
        for (size_t i = 0; i < productInfoList.size();) {
            ProductInfo *item = productInfoList[i];
            item->Update(mul);
            // An item may leave the list during its own update. The index moves on only if the
            // same item is still in place; otherwise the next one has slid into this position and
            // would be skipped.
            if (i < productInfoList.size() && productInfoList[i] == item) {
                ++i;
            }
        }
        break;
    }
    case FloorState::Lock:
    case FloorState::CompleteCutDown:
        break;
    }
}

void FloorInfo::Produce() {
    if (!FactoryInfo) {
        return;
    }
    ProductInfo *item = FactoryInfo->GetProductInfo();
    item->SetData(this);
    // An item that is already listed is not added again, or it would be updated twice per frame.
    if (std::find(productInfoList.begin(), productInfoList.end(), item) == productInfoList.end()) {
        productInfoList.push_back(item);
        if (IsShown()) {
            Send::SendMsg(SendType::ProductInfoChange, {RefFloor->FloorID});
        }
    }
    Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, RefFloor->ProductID, 1});
}

void FloorInfo::RemoveProductInfo(ProductInfo *item) {
    // Only the floor's pointer goes; the item itself stays in the factory's pool. An item not in
    // the list changes nothing and sends no message.
    auto it = std::find(productInfoList.begin(), productInfoList.end(), item);
    if (it == productInfoList.end()) {
        return;
    }
    productInfoList.erase(it);
    if (IsShown()) {
        Send::SendMsg(SendType::ProductInfoChange, {RefFloor->FloorID});
    }
}

void FloorInfo::AddCoin() {
    if (!FactoryInfo) {
        host::Log::Error("Factory Info is null!");
        return;
    }
    // The factory applies the boost multiplier to what it banks, while the message below carries
    // the plain gain.
    FactoryInfo->AddCoin(gain);
    if (IsShown()) {
        Send::SendMsg(SendType::FloorEarnCoin, {RefFloor->FloorID, gain});
    }
}

// ---- construction queries

bool FloorInfo::IsMax() const { return m_level >= FactoryInfo::MAX_FLOOR_LEVEL; }

// True for the first floor of a factory, such as FloorID 1, 11 or 21 with ten floors each. Such a
// floor tries to build itself when its countdown ends, which is separate from costing nothing.
bool FloorInfo::IsFreeFloor() const { return Remainder() == 1; }

bool FloorInfo::IsFreeCost() const {
    if (RefFloor->FloorID == 1) {
        return true;
    }
    // Besides FloorID 1, the first floor of the current world's first factory costs nothing, so
    // the answer depends on the world the player is in.
    const RefWorld *world = FactoryMgr::Instance().RefWorld();
    return Remainder() == 1 && world && RefFloor->Factory == world->StartFactory;
}

double FloorInfo::GetUnlockCost() const {
    if (IsFreeCost()) {
        return 0;
    }
    // Table numbers are data: the arithmetic on them must not overflow.
    const ::RefFloor *previous =
        RefFloor->FloorID > INT_MIN ? ::RefFloor::cacheMap.Find(RefFloor->FloorID - 1) : nullptr;
    if (!previous) {
        return 0;
    }
    // The price depends on the previous floor's GrindRate: for FloorID 4 after a floor with rate
    // 2, it is 10 to the 5th times 7 times baseCostMul. Without a previous row the cost is 0.
    float grind = static_cast<float>(previous->GrindRate) * 3 + 1;
    return std::pow(10.0, static_cast<double>(RefFloor->FloorID) + 1) * baseCostMul *
           static_cast<double>(grind);
}

bool FloorInfo::CanUnlock() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUnlockCost(); }

double FloorInfo::GetUpgradeCost() const {
    // FloorID 2 with GrindRate 1 at level 5 costs 100 * 4 * 1 * 3 * 5 = 6000, and prestige stage 1
    // doubles that to 12000. At level 0 the cost is 0, which TrySkipUnlockTime uses to build a
    // first floor.
    double c = std::pow(10.0, static_cast<double>(RefFloor->FloorID)) * 4 *
               static_cast<double>(RefFloor->GrindRate) * 3 * static_cast<double>(m_level);
    int r = Remainder();
    // Floors 1 to 5 of a factory use the first price skill; floors 6 to 10 use the second, the
    // tenth having remainder 0.
    CEOSkillType t = (r >= 1 && r <= 5) ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
    c = c * static_cast<double>(EconomyBonuses::CEO(t) + 1.0f);
    return CurPrestigeProfit * c;
}

bool FloorInfo::CanUpgrade() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUpgradeCost(); }

float FloorInfo::GetUnlockTimeProgress() const {
    if (m_unlockTime < 1) {
        return 0;
    }
    float total = TotalUnlockTime * minuteToSecond;
    // A countdown of no length is over at once (and never a division by zero).
    if (!(total > 0)) {
        return 1;
    }
    float elapsed = static_cast<float>(Now() - m_unlockTime);
    // 150 seconds of a 600 second countdown give 0.25. The lower bound covers a clock set back to
    // before the start.
    return std::clamp(elapsed / total, 0.0f, 1.0f);
}

double FloorInfo::GetSkipUnlockTimeCost() const {
    // Counted in whole minutes left: 9.6 minutes at progress 0.25 leave 7.2, cut to 7, so the
    // price is 5 * 7 + 5 = 40. The price never falls below 5.
    float remaining = TotalUnlockTime * (1.0f - GetUnlockTimeProgress());
    return static_cast<double>(5 * static_cast<int64_t>(std::trunc(remaining)) + 5);
}

bool FloorInfo::CanSkipUnlockTime() const {
    return CurrencyMgr::Instance().Diamond() >= GetSkipUnlockTimeCost();
}

bool FloorInfo::IsPrestigeMax() const { return GetFloorID() <= m_prestigeLv; }

double FloorInfo::GetPrestigeProfit(int lv) const {
    // Stage 0 stands for the floor's current stage, so callers cannot ask for the factor of stage
    // 0 itself on a floor with prestige.
    return std::pow(2.0, static_cast<double>(lv == 0 ? m_prestigeLv : lv));
}

// ---- construction actions

bool FloorInfo::TryUnlock(bool skipTime, bool isAdUnlock) {
    // Returns true only when the floor is built by this call; starting the countdown also returns
    // false. Once the floor has left the Lock state the progress is not looked at, so callers
    // check it first, as CheckUnlockTimeProgress does.
    if (!CanUnlock() || State == FloorState::Unlock) {
        return false;
    }
    IsAdUnlock = isAdUnlock;
    CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
    if (TotalUnlockTime > 0 && !skipTime) {
        if (State == FloorState::Lock) {
            State = FloorState::WaitCutDown;
            SetUnlockTime(Now());
            Send::SendMsg(SendType::RefreshFloorView);
            return false;
        }
        SetUnlockTime(0);
    }
    UpgradeSuccess();
    if (IsShown()) {
        Send::SendMsg(SendType::FloorUnlock);
        host::Resources::Get().ReleaseUnused();
    }
    return true;
}

void FloorInfo::CheckUnlockTimeProgress() {
    if (GetUnlockTimeProgress() >= 1.0f) {
        if (IsFreeFloor()) {
            TryUnlock(false, false);
        } else {
            // Update does nothing in this state, so the floor waits here until TryUnlock is called
            // for it.
            State = FloorState::CompleteCutDown;
        }
        Send::SendMsg(SendType::RefreshFloorView);
    } else {
        Send::SendMsg(SendType::CheckUnlockTimeChange);
    }
}

bool FloorInfo::TrySkipUnlockTime(UnLockType unLockType) {
    if (m_unlockTime < 1) {
        return false;
    }
    // A built floor has no countdown left to skip (its start time may linger).
    if (State == FloorState::Unlock) {
        return false;
    }
    if (unLockType == UnLockType::Diamond) {
        if (!CanSkipUnlockTime()) {
            return false;
        }
        CurrencyMgr &wallet = CurrencyMgr::Instance();
        // The price depends on the progress, so it is taken before the start time is moved below.
        wallet.SetDiamond(wallet.Diamond() - GetSkipUnlockTimeCost());
    }
    if (IsFreeFloor()) {
        // TryUpgrade refuses a floor that is not in the Unlock state, so the state is set first.
        // From level 0 the upgrade costs nothing and brings the floor to level 1.
        State = FloorState::Unlock;
        bool ok = TryUpgrade();
        if (ok && (unLockType == UnLockType::AD || unLockType == UnLockType::Diamond)) {
            Send::SendMsg(SendType::FloorUnlock);
        }
        return true;
    }
    // Whole seconds, rounded up: a countdown shortened by a CEO is rarely whole
    // (575.99994 s), and truncating it would leave the skipped floor waiting.
    SetUnlockTime(Now() - static_cast<int64_t>(std::ceil(TotalUnlockTime * minuteToSecond)));
    // With the start moved back the progress is 1, so this check completes the countdown now
    // instead of at the next poll.
    CheckUnlockTimeProgress();
    Send::SendMsg(SendType::FloorUpgrade, {RefFloor->Factory, RefFloor->FloorID});
    return true;
}

bool FloorInfo::TryUpgrade() {
    if (!CanUpgrade() || State != FloorState::Unlock) {
        return false;
    }
    // The cost grows with the level, so it must be charged before UpgradeSuccess raises it.
    CurrencyMgr::Instance().MinusCoin(GetUpgradeCost());
    UpgradeSuccess();
    return true;
}

// Takes no payment and checks no level limit; callers do both where they apply. The order matters:
// the level feeds the floor values, those feed the factory's sum, and TrySetTotalSecondIncome then
// makes FactoryMgr add up the total.
void FloorInfo::UpgradeSuccess() {
    State = FloorState::Unlock;
    SetLevel(m_level + 1);
    RefreshData();
    if (FactoryInfo) {
        FactoryInfo->RefreshSecondIncome();
    }
    Send::SendMsg(SendType::TrySetTotalSecondIncome);
    if (IsShown()) {
        Send::SendMsg(SendType::FloorUpgrade, {RefFloor->Factory, RefFloor->FloorID});
    }
    int factoryID = FactoryInfo ? FactoryInfo->FactoryID : RefFloor->Factory;
    // Reached when the floor goes from level 0 to 1. PrestigeUpgrade sets level 1 without coming
    // through here, so a prestige does not report the floor as newly built again.
    if (m_level == 1) {
        isUnlock = true;
        Send::SendMsg(SendType::UnlockFloorSuccess, {RefFloor->FloorID, State});
        int i = GetFloorID();
        if (i == 1) {
            Send::SendMsg(SendType::MissionValueAdd,
                          {MissionType::UnlockFactory, static_cast<double>(factoryID), factoryID});
            AdManager::Instance().DesignEvent("FactoryUnlock:" + Padded(RefFloor->Factory, 4));
        }
        // The first mission gets the FloorID counted across all factories, the second the floor's
        // number within its factory: FloorID 23 reports 23 and then 3.
        Send::SendMsg(SendType::MissionValueAdd,
                      {MissionType::ReachFloorAny, static_cast<double>(RefFloor->FloorID), 0});
        Send::SendMsg(SendType::MissionValueAdd,
                      {MissionType::ReachFloor, static_cast<double>(i), factoryID});
        AdManager::Instance().ProductionEvent(FactoryMgr::Instance().GetWorldID(RefFloor->Factory),
                                              RefFloor->FloorID);
    }
    if (FactoryInfo) {
        const FloorInfo *f2 = FactoryInfo->GetFloorInfoFromID(2);
        // Sent for upgrades in factory 1 while its second floor is unbuilt; building that floor
        // already gives it level 1, so that upgrade sends nothing.
        if (f2 && m_prestigeLv <= 0 && FactoryInfo->FactoryID == 1 && f2->Level() <= 0) {
            Send::SendMsg(SendType::ShowRate, {RefFloor->FloorID, m_level});
        }
    }
}

void FloorInfo::PrestigeUpgrade() {
    // The last stage is the floor's number: a stage past it would not load again.
    if (IsPrestigeMax()) {
        host::Log::Warning("PrestigeUpgrade: floor " + std::to_string(GetFloorID()) +
                           " is at its last stage");
        return;
    }
    // The stage rises and the level falls back to 1 before the values are recomputed. Going from
    // stage 1 to 2 raises the profit factor from 2 to 4, and upgrade costs grow by the same
    // factor.
    SetPrestigeLv(m_prestigeLv + 1);
    SetLevel(1);
    RefreshData();
    if (FactoryInfo) {
        FactoryInfo->RefreshSecondIncome();
    }
    // The factory's sum has just been rebuilt, so the total can be added up directly.
    FactoryMgr::Instance().RefreshTotalPerSecondIncome();
    Send::SendMsg(SendType::FloorPrestigeUpgrade);
    AdManager::Instance().DesignEvent("PrestigeUp:" + Padded(RefFloor->FloorID, 4) + "_" +
                                      Padded(m_prestigeLv, 3));
}
