#pragma once
// One factory: its ten floors (in table order), the cash its belts earned and
// nobody collected yet, its income per second and the pool of belt items its
// floors share. The cash is stored on SaveGame and by the periodic save.
#include "economy/FloorInfo.h"
#include "economy/ProductInfo.h"
#include "framework/SaveKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RefFloor;

class FactoryInfo {
public:
    static constexpr std::string_view FACTORY_COIN_KEY = SaveKeys::FACTORY_COIN_KEY;
    static constexpr int MAX_FLOOR_LEVEL = 25;

    // Loads the cash, builds one floor per row (rows keyed by FloorID).
    FactoryInfo(int factoryID, const std::vector<const RefFloor *> &rows);

    // Cash: setting rounds to a whole number (ties to even) and, for the
    // factory on screen, sends FactoryCoinChange. Setting does not store.
    double Coin() const { return m_coin; }
    void SetCoin(double value);
    // Running number of new belt items; the largest int32 wraps to 0.
    int SID() const { return m_sid; }
    void SetSID(int value);

    int MaxFloorLevel() const { return MAX_FLOOR_LEVEL; }
    const std::vector<std::unique_ptr<FloorInfo>> &FloorDic() const { return floorDic; }
    const std::vector<std::unique_ptr<ProductInfo>> &TotalProductList() const { return totalProductList; }
    bool IsCurrntChooseFactory() const;

    // Frame and bonuses
    void Update(float speedMul);
    void RefreshProfit();
    void RefreshFloorData();
    void RefreshSecondIncome();

    // Cash
    void SaveData();
    void AddCoin(double gain);
    void CollectCoin();
    void OffTimeGain(int64_t offTime);

    // Floors and items
    FloorInfo *GetFloorInfoFromID(int floorID) const;
    ProductInfo *GetProductInfo();
    FloorInfo *GetLastFloor(bool isUnlock) const;
    bool IsUnlock() const;
    bool IsCompleted() const;
    void UnlockAll();
    int GetCanUpgradeCount() const;

    int FactoryID = 0;
    int MAX_FLOOR_COUNT = 10;
    double FloorsPerSecondIncome = 0;

private:
    double m_coin = 0;
    int m_sid = 0;
    std::string m_coinKey;
    double m_storedCoin = 0; // what the store holds, so unchanged cash is not written again
    std::vector<std::unique_ptr<FloorInfo>> floorDic;           // in row order; keys are FloorIDs
    std::vector<std::unique_ptr<ProductInfo>> totalProductList; // the pool
};
