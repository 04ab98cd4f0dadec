#pragma once
// One research upgrade: its level (stored at once), its price rule and the
// value it adds to its effect. Common research is paid in cash, epic in diamonds.
#include <string>

class RefUpgrade;

class UpgradeInfo {
public:
    explicit UpgradeInfo(const RefUpgrade *ref);

    // Level (stored at once under "<Index>_UpgradeLv")
    int Lv() const { return m_lv; }
    void SetLv(int lv);
    void InitData();
    bool IsMax() const;
    float GetLvProgress() const;
    // Valid in every world (WorldID 0) or in the current one.
    bool IsUnLock() const;

    // Price and purchase
    double GetCost() const;
    bool CanUpgrade() const;
    // Pays (unless free), raises the level and sends ResearchRefresh.
    void Upgrade(bool isFree);
    // 1 when a free level may be offered for a rewarded ad, else 0.
    int CanFreeUpgradeCount() const;

    // Effect of level lv (0: the current level) and its display text.
    float GetProfit(int lv) const;
    std::string GetProfitStr(int lv) const;

    const RefUpgrade *refUpgrade;

private:
    std::string m_key;
    int m_lv = 0;
};
