#pragma once
// Every factory of every world: which one is on screen, which world the player
// is in, the frame of the current world's factories, the two timed bonuses of
// the bonus window (a 300 s speed boost, 600 s of automatic collection, each
// lengthened by its research), the
// total income per second, navigation between factories and the next world.
#include "economy/FactoryInfo.h"
#include "framework/MsgArgs.h"
#include "framework/SaveKeys.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"

#include <map>
#include <memory>
#include <string_view>

class RefMap;
class RefWorld;

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    static constexpr std::string_view CURRENT_FACTORY_ID_KEY = SaveKeys::CURRENT_FACTORY_ID_KEY;
    static constexpr std::string_view CUR_WORLD_ID_KEY = SaveKeys::CUR_WORLD_ID_KEY;
    static constexpr float MAX_BOOST_TIME = 300;
    static constexpr float MAX_COLLEC_TIME = 600;

    // Lifecycle: Init reads the stored factory and world and builds every factory.
    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void Update();

    // Properties
    int CurFactoryID() const { return m_curFactoryID; }
    void SetCurFactoryID(int value); // stores, sends FactoryChange
    int CurWorldID() const { return m_curWorldID; }
    void SetCurWorldID(int value); // stores
    bool InPortal() const { return m_inPortal; }
    void SetInPortal(bool value) { m_inPortal = value; }
    float BoostMul() const { return boostMul; }
    bool BoostOpen() const { return boostOpen; }
    bool AutoCollect() const { return autoCollect; }
    const ::RefWorld *RefWorld() const { return refWorld; }
    double FactorysPerSecondIncome() const { return factorysPerSecondIncome; }
    const std::map<int, std::unique_ptr<FactoryInfo>> &FactoryDic() const { return factoryDic; }

    // Factories and worlds
    bool IsCurrntChooseFactory(int factoryID) const { return m_curFactoryID == factoryID; }
    FactoryInfo *GetCurrentFactory() const;
    FactoryInfo *GetFacotryInfoFromID(int factoryID) const;
    int GetWorldID(int factoryID) const;
    const RefMap *GetCurrentMap() const;
    const RefMap *GetMapFromID(int id) const;
    int GetUnlcokFloorCount() const;
    int GetPointCount() const;
    bool IsFactoryInfoComplete(int index) const;

    // Bonuses
    float GetBoostSpeedMul() const { return boostOpen ? boostMul : 1.0f; }
    // Remaining whole seconds of the running bonus, and each bonus's full length:
    // the base period plus the minutes its research grants.
    int GetBoostTime() const;
    int GetCollectTime() const;
    float BoostPeriod() const;
    float CollectPeriod() const;

    // Navigation and portal
    int GetNextFactoryID(bool isNext) const;
    FactoryInfo *GetNextFactory(bool isNext) const;
    bool IsShowNextWorld() const;
    bool IsShowPreWorld() const;
    bool IShowPortalworld() const;
    bool IsCanPortal() const;
    int GetPortalID() const;
    bool HasIncome() const { return factorysPerSecondIncome > 0; }
    bool IsLastFloorCanUnlock() const;

    // Actions
    void RefreshTotalPerSecondIncome();
    void EnterNextWorld();
    void UnlockAll();
    // Stores every factory's uncollected cash.
    void SaveData();

private:
    void RefreshProfit();
    void RefreshAllSecondIncome();
    void TotalCollect();
    bool InCurrentWorld(int factoryID) const;

    void OnSaveGame(const MsgArgs &);
    void OnOpenBoost(const MsgArgs &);
    void OnCEOUpgrade(const MsgArgs &);
    void OnResearchRefresh(const MsgArgs &);
    void OnOfflineTimeGain(const MsgArgs &args);
    void OnOpenAutoCollect(const MsgArgs &);
    void OnTrySetTotalSecondIncome(const MsgArgs &);
    void OnAchievementProfitChange(const MsgArgs &);

    int m_curFactoryID = 1;
    int m_curWorldID = 100;
    bool m_inPortal = false;
    float boostMul = 3.0f;
    bool boostOpen = false;
    bool autoCollect = false;
    const ::RefWorld *refWorld = nullptr;
    double factorysPerSecondIncome = 0;
    float collectTime = 0;
    float lastCollectTime = 0;
    float offsetCollectTime = 1.0f;
    float boostTime = 0;
    int maxWorldID = 0;
    float extraAutoTime = 0;
    float extraBoostTime = 0;
    std::map<int, std::unique_ptr<FactoryInfo>> factoryDic;
    SubscriptionSet subscriptions;
};
