/*
 * Keeps one factory running: the frame update passes down to its floors, their earnings come back
 * through AddCoin as uncollected cash, and collecting moves that cash to the player's wallet.
 * Floors point back to the factory and borrow belt items from its pool, which keeps ownership. The
 * income sum is a cached figure, so it has to be rebuilt after floor values change and before
 * offline time is paid from it. Cash changes in memory first and reaches the store through
 * SaveData.
 */
#include "economy/FactoryInfo.h"

#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/LocalSave.h"
#include "framework/Rounding.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Services.h"
#include "refdata/RefFloor.h"

#include <cfloat>
#include <climits>
#include <cmath>

FactoryInfo::FactoryInfo(int factoryID, const std::vector<const RefFloor *> &rows)
    : FactoryID(factoryID), m_coinKey(SaveKeys::FactoryCoin(factoryID)) {
    // The raw value records what the store holds, while the ranged one is what the factory uses.
    // With no stored key the remembered amount is -1, which the loaded cash cannot equal, so the
    // first SaveData writes.
    double stored = LocalSave::GetDouble(m_coinKey, "0");
    m_coin = LocalSave::GetDoubleInRange(m_coinKey, 0, DBL_MAX);
    // What the store holds; a clamped amount differs, so the next save replaces it.
    m_storedCoin = LocalSave::HasKey(m_coinKey) ? stored : -1;
    if (!std::isfinite(m_coin)) {
        host::Log::Error("Factory " + std::to_string(FactoryID) + " stored cash is not a number; read as 0");
        m_coin = 0;
        m_storedCoin = -1; // the next save replaces the damaged text
    }
    for (const RefFloor *row : rows) {
        // Null rows and a second row with the same FloorID are skipped, so a lookup by FloorID has
        // one answer.
        if (row && !GetFloorInfoFromID(row->FloorID)) {
            floorDic.push_back(std::make_unique<FloorInfo>(this, row));
        }
    }
    RefreshSecondIncome();
}

void FactoryInfo::SetCoin(double value) {
    // An overflowing gain (a table far beyond its range) must not poison the cash and the save.
    if (!std::isfinite(value)) {
        host::Log::Error("Factory " + std::to_string(FactoryID) + " cash is not a number; kept");
        return;
    }
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    m_coin = RoundHalfEven(value);
    if (IsCurrntChooseFactory()) {
        Send::SendMsg(SendType::FactoryCoinChange, {FactoryID});
    }
}

// INT_MAX is never kept, so the m_sid + 1 in GetProductInfo cannot overflow.
void FactoryInfo::SetSID(int value) { m_sid = value == INT_MAX ? 0 : value; }

bool FactoryInfo::IsCurrntChooseFactory() const { return FactoryMgr::Instance().CurFactoryID() == FactoryID; }

void FactoryInfo::Update(float speedMul) {
    for (auto &floor : floorDic) {
        floor->Update(speedMul);
    }
}

// Leaves FloorsPerSecondIncome as it was; the caller follows with RefreshSecondIncome, as
// FactoryMgr does.
void FactoryInfo::RefreshProfit() {
    for (auto &floor : floorDic) {
        floor->RefreshProfit();
    }
}

void FactoryInfo::RefreshFloorData() {
    for (auto &floor : floorDic) {
        floor->RefreshData();
    }
}

void FactoryInfo::RefreshSecondIncome() {
    double sum = 0;
    for (auto &floor : floorDic) {
        if (floor->Level() > 0) {
            sum += floor->GetPerSecondIncome();
        }
    }
    FloorsPerSecondIncome = sum;
}

void FactoryInfo::SaveData() {
    if (m_coin == m_storedCoin) {
        return;
    }
    LocalSave::SetDouble(m_coinKey, m_coin);
    m_storedCoin = m_coin;
}

// The boost multiplier is applied here, so callers pass plain gains. Offline rewards also come
// this way and get it on top of their own multiplier.
void FactoryInfo::AddCoin(double gain) {
    double boosted = static_cast<double>(BoostMgr::Instance().GetTotalMul()) * gain;
    SetCoin(Coin() + boosted);
}

void FactoryInfo::CollectCoin() {
    // The wallet is stored at once; the emptied factory must be too, in the same commit,
    // or a crash before the next periodic save brings the collected cash back a second time.
    host::KeyValueStore::Batch batch(host::Services::Get().Store());
    // The amount has to reach the wallet before SetCoin(0) clears it.
    CurrencyMgr::Instance().AddCoin(Coin());
    SetCoin(0);
    SaveData();
}

void FactoryInfo::OffTimeGain(int64_t offTime) {
    if (offTime < 1 || FloorsPerSecondIncome <= 0) {
        return;
    }
    OfflineMgr &offline = OfflineMgr::Instance();
    double r = offline.CountBoostReward(FloorsPerSecondIncome, offTime) *
               static_cast<double>(offline.GetOffTimeRewardMul());
    AddCoin(r);
}

FloorInfo *FactoryInfo::GetFloorInfoFromID(int floorID) const {
    for (const auto &floor : floorDic) {
        if (floor->RefFloor->FloorID == floorID) {
            return floor.get();
        }
    }
    return nullptr;
}

ProductInfo *FactoryInfo::GetProductInfo() {
    // The first idle item is reused and the pool grows only when none is idle. The items are held
    // by pointer, so the addresses kept in the floors' lists stay valid when the vector grows.
    for (auto &item : totalProductList) {
        if (item->State == ItemState::None) {
            return item.get();
        }
    }
    totalProductList.push_back(std::make_unique<ProductInfo>("Product_" + std::to_string(m_sid)));
    SetSID(m_sid + 1);
    return totalProductList.back().get();
}

FloorInfo *FactoryInfo::GetLastFloor(bool isUnlock) const {
    // With true, the last built floor in row order; with false, the first floor not yet built,
    // which may be counting down. Null when there is none.
    if (isUnlock) {
        FloorInfo *last = nullptr;
        for (const auto &floor : floorDic) {
            if (floor->State == FloorState::Unlock) {
                last = floor.get();
            }
        }
        return last;
    }
    for (const auto &floor : floorDic) {
        if (floor->State != FloorState::Unlock) {
            return floor.get();
        }
    }
    return nullptr;
}

bool FactoryInfo::IsUnlock() const {
    if (floorDic.empty()) {
        host::Log::Error("floorDic count is Error!");
        return false;
    }
    return floorDic.front()->Level() > 0;
}

// An empty floor list counts as completed, whereas IsUnlock returns false for it.
bool FactoryInfo::IsCompleted() const {
    for (const auto &floor : floorDic) {
        if (floor->Level() <= 0) {
            return false;
        }
    }
    return true;
}

void FactoryInfo::UnlockAll() {
    for (auto &floor : floorDic) {
        // UpgradeSuccess takes no payment, so an unbuilt floor goes from level 0 to 1 for free and
        // built floors keep their level.
        if (floor->Level() < 1) {
            floor->UpgradeSuccess();
        }
    }
    Send::SendMsg(SendType::UnlockAllView);
}

int FactoryInfo::GetCanUpgradeCount() const {
    int count = 0;
    for (const auto &floor : floorDic) {
        // A floor not yet built counts when it can be bought, a built one when its next level can.
        bool affordable = floor->Level() > 0 ? floor->CanUpgrade() : floor->CanUnlock();
        // Each floor is weighed alone against the whole wallet: with 100 cash and two floors
        // costing 80, both count.
        if (!floor->IsMax() && affordable) {
            ++count;
        }
    }
    return count;
}
