#pragma once
// The CEOs: random hires for a rising diamond price (0, 20, 40, ...; the first
// hire is always the first CEO of the table), and the game-wide skill totals
// the economy reads as 1 + T (or extra minutes away).
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"
#include "meta/CEOInfo.h"
#include "refdata/RefEnums.h"

#include <map>
#include <memory>
#include <vector>

class CEOMgr : public Singleton<CEOMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // Hiring
    int HireCount() const { return m_hireCount; }
    void SetHireCount(int count);
    double GetHireCost(int buidingID) const;
    bool CanHire(int buidingID) const;
    bool HasCEOLock() const;
    // Pays (unless fix) and hires one CEO not yet hired, drawn by weight.
    void RandomHire(bool fix);
    // Hires the given CEO for its price, without a check and without counting.
    void HireCEO(CEOInfo *info);
    bool CanUnlockOrUpgrade() const;

    // CEOs and skill totals
    CEOInfo *GetInfo(int index) const;
    const std::vector<std::unique_ptr<CEOInfo>> &InfoList() const { return infoList; }
    float GetTypeAddition(CEOSkillType type) const;
    void RefreshAddition();

    static constexpr int HIRE_PRICE_STEP = 20;

private:
    void InitList();
    void OnCEOUpgrade(const MsgArgs &args);

    int m_hireCount = 0;
    std::vector<std::unique_ptr<CEOInfo>> infoList;
    std::map<CEOSkillType, float> additionDic;
    SubscriptionSet subscriptions;
};
