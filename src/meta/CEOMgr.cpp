/*
 * Owns the CEO list, hires from it and keeps one total per skill type for the economy. A hire ends
 * in CEOInfo::Upgrade, whose CEOUpgrade message comes back to OnCEOUpgrade and rebuilds the
 * totals. The economy reads them through the callback set in Init, so a level changed by SetLv
 * alone stays out of the totals until RefreshAddition runs.
 */
#include "meta/CEOMgr.h"

#include "economy/CurrencyMgr.h"
#include "economy/EconomyBonuses.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/Random.h"
#include "host/Services.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void CEOMgr::Init() {
    // The floors and the offline earnings read the skill totals through this.
    EconomyBonuses::SetCEO([](CEOSkillType type) { return CEOMgr::Instance().GetTypeAddition(type); });
    m_hireCount = LocalSave::GetIntInRange(SaveKeys::HIRE_CEO_COUNT, 0, 0, INT_MAX);
    InitList();
    InitMsg();
}

void CEOMgr::Clear() { ClearMsg(); }

void CEOMgr::InitMsg() {
    static constexpr MsgHandler<CEOMgr> handlers[] = {
        {SendType::CEOUpgrade, &CEOMgr::OnCEOUpgrade},
    };
    subscriptions.Register(this, handlers);
}

void CEOMgr::ClearMsg() { subscriptions.Clear(); }

void CEOMgr::InitList() {
    // Rebuilding destroys the old CEOInfo objects, so pointers taken from GetInfo or InfoList do
    // not survive a new Init.
    infoList.clear();
    for (const auto &[key, rec] : RefCEO::cacheMap) {
        const RefCEO *ref = &rec;
        infoList.push_back(std::make_unique<CEOInfo>(ref));
    }
    // Loading the levels sends no message, so the totals are summed here once by hand.
    RefreshAddition();
}

void CEOMgr::SetHireCount(int count) {
    m_hireCount = count;
    LocalSave::SetInt(SaveKeys::HIRE_CEO_COUNT, count);
}

double CEOMgr::GetHireCost(int buidingID) const {
    // A non-zero id fixes the price (3 gives 60); 0 means the random hire, priced by the hires
    // paid so far (2 gives 40).
    return HIRE_PRICE_STEP * static_cast<double>(buidingID != 0 ? buidingID : m_hireCount);
}

bool CEOMgr::CanHire(int buidingID) const {
    return GetHireCost(buidingID) <= CurrencyMgr::Instance().Diamond();
}

bool CEOMgr::HasCEOLock() const {
    return std::any_of(infoList.begin(), infoList.end(), [](const auto &info) { return info->Lv() < 1; });
}

void CEOMgr::RandomHire(bool fix) {
    if (!fix && !CanHire(0)) {
        return;
    }
    std::vector<CEOInfo *> candidates;
    int64_t weight = 0;
    for (const auto &info : infoList) {
        if (info->Lv() < 1) {
            candidates.push_back(info.get());
            // Summed in 64 bits, so that many large table weights cannot overflow before the clamp
            // below.
            weight += info->refCEO->Probability;
        }
    }
    // Checked before paying: with everyone hired nothing is taken.
    if (candidates.empty()) {
        return;
    }
    if (!fix) {
        CurrencyMgr &currency = CurrencyMgr::Instance();
        // The same price as GetHireCost(0). It must be taken before SetHireCount raises the count:
        // the first hire costs 0, the second 20.
        currency.SetDiamond(currency.Diamond() - HIRE_PRICE_STEP * static_cast<double>(m_hireCount));
        SetHireCount(m_hireCount + 1);
    }
    CEOInfo *chosen = nullptr;
    // The first paid hire is the first CEO, unless that one is already on board.
    if (m_hireCount == 1 && infoList.front()->Lv() < 1) {
        chosen = infoList.front().get();
    } else {
        // Walks the running sum until it reaches r: with weights 10 and 30, r from 1 to 10 picks
        // the first candidate and 11 to 40 the second. The lower clamp keeps the range valid when
        // the weights add up to 0.
        int r =
            host::Services::Get().Rng().Range(1, static_cast<int>(std::clamp<int64_t>(weight, 1, INT32_MAX)));
        int64_t sum = 0;
        for (CEOInfo *info : candidates) {
            sum += info->refCEO->Probability;
            if (r <= sum) {
                chosen = info;
                break;
            }
        }
        if (chosen == nullptr) {
            // Reached when no running sum gets to r, as with all weights 0, where r is 1; someone
            // is still hired for the payment taken.
            chosen = candidates.back();
        }
    }
    // Free, since the hire price was settled above; this lifts the CEO from level 0 to 1.
    chosen->Upgrade(true);
}

void CEOMgr::HireCEO(CEOInfo *info) {
    CurrencyMgr &currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - GetHireCost(info->refCEO->BuildingID));
    info->Upgrade(true);
}

bool CEOMgr::CanUnlockOrUpgrade() const {
    return std::any_of(infoList.begin(), infoList.end(), [this](const auto &info) {
        return info->Lv() < 1 ? CanHire(info->refCEO->BuildingID) : info->CanUpgrade();
    });
}

CEOInfo *CEOMgr::GetInfo(int index) const {
    for (const auto &info : infoList) {
        if (info->refCEO->Index == index) {
            return info.get();
        }
    }
    return nullptr;
}

float CEOMgr::GetTypeAddition(CEOSkillType type) const {
    auto it = additionDic.find(type);
    // A type that no CEO has adds 0, which leaves a factor of 1 + T unchanged.
    return it == additionDic.end() ? 0.0f : it->second;
}

void CEOMgr::RefreshAddition() {
    for (auto &[type, total] : additionDic) {
        // Zeroed first, or each refresh would add the levels on top of the previous totals. Two
        // CEOs giving 0.2 and 0.3 to one type make 0.5 however often this runs.
        total = 0;
    }
    for (const auto &info : infoList) {
        for (const RefCEOSkill *skill : info->skillList) {
            additionDic[skill->CEOSkillType] += info->GetSkillAddition(skill);
        }
    }
}

void CEOMgr::OnCEOUpgrade(const MsgArgs &) { RefreshAddition(); }
