#pragma once
// The player's two wallets, cash ("Gold") and diamonds. Both hold whole
// numbers (ties to even on every write), are stored at once as whole-number
// text and announced on the bus; cash earned and spent feeds the missions.
#include "economy/CurrencyType.h"
#include "framework/SaveKeys.h"
#include "framework/Singleton.h"

#include <string_view>

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    // Store keys of the two wallets (texts in SaveKeys)
    static constexpr std::string_view GOLD = SaveKeys::GOLD;
    static constexpr std::string_view DIAMOND_KEY = SaveKeys::DIAMOND;
    // Lifecycle: Init reads both wallets; the rest do nothing.
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Cash. Setting rounds (ties to even), stores the argument's "0" text
    // (halves away from zero, so at an exact .5 the stored text is one above
    // an even in-memory value) and sends GoldChange [change, new cash].
    double Gold() const { return m_gold; }
    void SetGold(double value);
    // Diamonds. Setting rounds (ties to even), stores the rounded value and
    // sends DiamondChange with no arguments.
    double Diamond() const { return m_diamond; }
    void SetDiamond(double value);

    // Operations: the cash ones also report Earn / Spend (absolute) to missions.
    void AddCoin(double value);
    void MinusCoin(double value);
    void AddDiamond(double value);
    void MinusDiamond(double value);

private:
    // False (and nothing changed) for an amount that is not a finite number.
    bool WriteGold(double value);

    double m_gold = 0;
    double m_diamond = 0;
};
