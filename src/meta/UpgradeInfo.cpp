#include "meta/UpgradeInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace {
// A factory always has ten floors; the price of a later world's research
// grows by 10^(floors x earlier factories).
constexpr int FLOORS_PER_FACTORY = 10;
// Beyond this power of ten a price is no longer a number a double can hold.
constexpr float MAX_EXPONENT = 400;
} // namespace

UpgradeInfo::UpgradeInfo(const RefUpgrade *ref) : refUpgrade(ref), m_key(SaveKeys::UpgradeLv(ref->Index)) {
    InitData();
}

void UpgradeInfo::InitData() {
    m_lv = LocalSave::GetIntInRange(m_key, m_lv, 0, std::max(refUpgrade->Max, 0));
}

void UpgradeInfo::SetLv(int lv) {
    m_lv = lv;
    LocalSave::SetInt(m_key, lv);
}

bool UpgradeInfo::IsMax() const { return m_lv >= refUpgrade->Max; }

float UpgradeInfo::GetLvProgress() const {
    // A row without levels reads as finished rather than dividing by zero.
    if (refUpgrade->Max <= 0) {
        return 1.0f;
    }
    return static_cast<float>(m_lv) / static_cast<float>(refUpgrade->Max);
}

bool UpgradeInfo::IsUnLock() const {
    return refUpgrade->WorldID == 0 || refUpgrade->WorldID == FactoryMgr::Instance().CurWorldID();
}

double UpgradeInfo::GetCost() const {
    switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic: {
        float cost =
            static_cast<float>(refUpgrade->BaseCost) + refUpgrade->GrindRate * static_cast<float>(m_lv);
        return cost;
    }
    case UpgradeType::Common: {
        const RefWorld *world = RefWorld::GetRef(refUpgrade->WorldID);
        if (world == nullptr) {
            // Unpriced research is never affordable (the lookup has logged the row's world).
            return std::numeric_limits<double>::infinity();
        }
        float e = 2.0f * ((static_cast<float>(m_lv + 1) * 0.43f) * refUpgrade->GrindRate);
        if (!std::isfinite(e) || std::fabs(e) > MAX_EXPONENT) {
            return e < 0 ? 0.0 : std::numeric_limits<double>::infinity();
        }
        int n = static_cast<int>(e);
        float f = std::fmod(e, 1.0f);
        int w = FLOORS_PER_FACTORY * (world->StartFactory - 1);
        float r = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
        double onePlusF = 1.0f + f;
        double oneMinusR = 1.0f - r;
        return std::pow(10.0, n) * (std::pow(10.0, w) * refUpgrade->BaseCost) * onePlusF * oneMinusR;
    }
    }
    return 0;
}

bool UpgradeInfo::CanUpgrade() const {
    if (IsMax()) {
        return false;
    }
    double cost = GetCost();
    switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic:
        return CurrencyMgr::Instance().Diamond() >= cost;
    case UpgradeType::Common:
        return CurrencyMgr::Instance().Gold() >= cost;
    }
    return false;
}

void UpgradeInfo::Upgrade(bool isFree) {
    if (!isFree) {
        double cost = GetCost();
        // Cash goes out through AddCoin: missions see it as negative earnings, not spending.
        if (refUpgrade->UpgradeType == UpgradeType::Epic) {
            CurrencyMgr::Instance().AddDiamond(-cost);
        } else if (refUpgrade->UpgradeType == UpgradeType::Common) {
            CurrencyMgr::Instance().AddCoin(-cost);
        }
    }
    SetLv(m_lv + 1);
    Send::SendMsg(SendType::ResearchRefresh);
}

int UpgradeInfo::CanFreeUpgradeCount() const { return IsUnLock() && !IsMax() && !CanUpgrade() ? 1 : 0; }

float UpgradeInfo::GetProfit(int lv) const {
    int level = lv == 0 ? m_lv : lv;
    return refUpgrade->Profit * static_cast<float>(level);
}

std::string UpgradeInfo::GetProfitStr(int lv) const {
    float v = GetProfit(lv);
    // The "0%" pattern on a single: the value x 100 to 7 significant digits,
    // rounded half away from zero (0.105f shows 11%, 0.145f 15%). The float x 100
    // is exact in a double, and rounding its decimal digits keeps a half a half.
    std::string digits = fmt::format("{:.7g}", static_cast<double>(v) * 100.0);
    double shown = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    double percent = std::round(shown);
    switch (refUpgrade->ProfitType) {
    case ProfitType::ConveyorSpeed:
    case ProfitType::ProductPrice:
    case ProfitType::Efficiency:
    case ProfitType::Revenue:
    case ProfitType::GoldProduct:
    case ProfitType::FreeCash:
        return fmt::format("+{:.0f}%", percent);
    case ProfitType::AutoCollectTime:
    case ProfitType::BoostTime:
        return fmt::format("+{} min", v);
    case ProfitType::ResearchCost:
        return fmt::format("-{:.0f}%", percent);
    }
    return "";
}
