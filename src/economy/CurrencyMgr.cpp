/*
 * Keeps the gold and diamond balances, and rounds, stores and announces each new amount. All
 * writes after Init pass through WriteGold or SetDiamond, which turn down a non-finite amount
 * before touching balance or save. Coin changes also report to the missions.
 */
#include "economy/CurrencyMgr.h"

#include "framework/LocalSave.h"
#include "framework/MissionType.h"
#include "framework/Rounding.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/Log.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// A NaN or infinite amount would stick in the wallet and in the save for good.
bool Refuse(std::string_view wallet, double value) {
    if (std::isfinite(value)) {
        return false;
    }
    host::Log::Error(std::string(wallet) + " refused a non-finite amount");
    return true;
}

// A damaged save ("NaN", "1e400") would leave a wallet that refuses every later write.
double LoadAmount(std::string_view key) {
    double value = LocalSave::GetDoubleInRange(key, 0, DBL_MAX);
    if (std::isfinite(value)) {
        return value;
    }
    host::Log::Error(std::string(key) + " stored a non-finite amount; read as 0");
    return 0;
}

} // namespace

void CurrencyMgr::Init() {
    m_gold = LoadAmount(SaveKeys::GOLD);
    m_diamond = LoadAmount(SaveKeys::DIAMOND);
}

void CurrencyMgr::SetGold(double value) { WriteGold(value); }

bool CurrencyMgr::WriteGold(double value) {
    if (Refuse(SaveKeys::GOLD, value)) {
        return false;
    }
    // Taken before m_gold is overwritten, since the message needs the difference from the old
    // balance: 100 to 130 sends 30.
    double change = value - m_gold;
    m_gold = RoundHalfEven(value);
    LocalSave::SetDouble(SaveKeys::GOLD, value);
    Send::SendMsg(SendType::GoldChange, {change, m_gold});
    return true;
}

void CurrencyMgr::SetDiamond(double value) {
    if (Refuse(SaveKeys::DIAMOND, value)) {
        return;
    }
    m_diamond = RoundHalfEven(value);
    LocalSave::SetDouble(SaveKeys::DIAMOND, m_diamond);
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    // Missions hear of the coins only if the write went through; a sum that overflows to infinity
    // is refused and earns nothing.
    if (WriteGold(m_gold + value)) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, value, 0});
    }
}

void CurrencyMgr::MinusCoin(double value) {
    if (WriteGold(m_gold - value)) {
        // Spending is reported as a positive amount.
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, std::fabs(value), 0});
    }
}

// Goes through SetDiamond, so a refused sum leaves the balance as it was.
void CurrencyMgr::AddDiamond(double value) { SetDiamond(m_diamond + value); }

void CurrencyMgr::MinusDiamond(double value) { SetDiamond(m_diamond - value); }
