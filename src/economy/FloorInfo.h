#pragma once
// One production floor of a factory: its stored progress (level, prestige,
// countdown start), the interval and gain derived from it and from the
// bonuses, the production timer and the items on its belt; and how it is
// built (price, countdown, skip), upgraded up to level 25 and prestiged.
#include "economy/FloorState.h"
#include "framework/SaveKeys.h"
#include "refdata/RefEnums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FactoryInfo;
class FloorView;
class ProductInfo;
class RefFloor;

class FloorInfo {
public:
    // Store key prefixes of the three persisted values (texts in SaveKeys)
    static constexpr std::string_view FLOOR_LEVEL = SaveKeys::FLOOR_LEVEL;
    static constexpr std::string_view FLOOR_UNLOCK_TIME = SaveKeys::FLOOR_UNLOCK_TIME;
    static constexpr std::string_view FLOOR_PRESTIGE_LEVEL = SaveKeys::FLOOR_PRESTIGE_LEVEL;
    static constexpr float BASE_SPEED = 0.55f;
    static constexpr int BASE_GAIN = 10;
    static constexpr int BASE_LEVEL_GAIN = 7;
    static constexpr int STEP_MUL = 5;
    static constexpr int LAST_STEP_Level = 15;
    static constexpr int INCOME_BOOST_MUL = 3;
    static constexpr int INCOME_NORMAL_MUL = 1;
    static constexpr int MAX_FLOOR_COUNT = 10;
    static constexpr int REFRESH_TIME = 1;
    static constexpr int BASE_DATA_MUL = 2;
    static constexpr int DISTANCE = 2;
    static constexpr int NEW_BALANCE_MUL = 3;

    // Loads the stored progress and derives every value.
    FloorInfo(::FactoryInfo *factory, const ::RefFloor *row);

    // Stored properties (written the moment they change)
    int Level() const { return m_level; }
    void SetLevel(int value);
    int64_t UnlockTime() const { return m_unlockTime; }
    void SetUnlockTime(int64_t value);
    int PrestigeLv() const { return m_prestigeLv; }
    void SetPrestigeLv(int value);
    // Seconds an item needs for the belt at multiplier 1.
    float ProductMoveTime() const { return 3.0f; }

    // Derived values: RefreshProfit re-reads the bonuses, then RefreshData
    // recomputes what depends on level, prestige and CEOs.
    void RefreshProfit();
    void RefreshData();

    // One frame; the belt pass tolerates items removing themselves.
    void Update(float speedMul);
    void Produce();
    void RemoveProductInfo(ProductInfo *item);
    // Credits one ground item's gain to the factory (called by the scene).
    void AddCoin();
    double GetPerSecondIncome() const;

    // Numbering: position in the factory (1..10), scene slot (0..9), product.
    int GetFloorID() const;
    int GetFloorIndex() const;
    int GetProductID() const;
    // Level bands for the overlay and the step models.
    float GetStepProgress() const;
    int GetShowStep() const;
    void GetFloorView(FloorView *) {}

    // Construction and upgrade queries
    bool IsMax() const;
    bool IsFreeFloor() const;
    bool IsFreeCost() const;
    double GetUnlockCost() const;
    bool CanUnlock() const;
    double GetUpgradeCost() const;
    bool CanUpgrade() const;
    float GetUnlockTimeProgress() const;
    double GetSkipUnlockTimeCost() const;
    bool CanSkipUnlockTime() const;
    bool IsPrestigeMax() const;
    double GetPrestigeProfit(int lv) const;

    // Construction and upgrade actions
    bool TryUnlock(bool skipTime, bool isAdUnlock);
    bool TrySkipUnlockTime(UnLockType unLockType);
    bool TryUpgrade();
    void UpgradeSuccess();
    void PrestigeUpgrade();

    const ::RefFloor *RefFloor = nullptr;
    ::FactoryInfo *FactoryInfo = nullptr;
    int CurStepLevel = 1; // Level mod 5 + 1
    FloorState State = FloorState::Lock;
    ::FactoryType FactoryType{};
    float TotalUnlockTime = 0; // countdown length in minutes
    bool IsAdUnlock = false;
    std::vector<ProductInfo *> productInfoList; // on the belt, oldest first
    float achieveProfit = 1.0f;                 // never decreases
    double gain = 0;                            // per item, before the boost multiplier
    float productTime = 0;                      // seconds between items; 0 until first built
    float minuteToSecond = 60;
    int baseCost = 10;
    int baseCostMul = 2;
    float curTime = 0; // the timer of production and of the countdown check
    double CurPrestigeProfit = 1.0;
    float ConveyorSpeedMul = 1.0f;
    float productPriceMul = 1.0f;
    float efficiencyMul = 1.0f;
    float revenueMul = 1.0f;
    bool isUnlock = false; // set at level 1; the scene clears it after the "Show" animation

private:
    void CheckUnlockTimeProgress();
    // Advances the timer; true (and restarted, excess dropped) when it fires.
    bool CutDown(float mul, float target);
    double GetGain() const;
    // Position in the factory with 0 kept as 0 (FloorID mod 10).
    int Remainder() const;
    bool IsShown() const;

    int m_level = 0;
    int64_t m_unlockTime = 0;
    int m_prestigeLv = 0;
};
