/*
 * Holds one CEO's level and skills and prices its upgrades. The constructor loads the stored level
 * and turns the table row's comma-separated skill ids into pointers to skill rows. Upgrade takes
 * the diamonds, stores the new level, then announces it, so a listener that sums GetSkillAddition
 * again already sees the new level.
 */
#include "meta/CEOInfo.h"

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/Log.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

#include <charconv>
#include <string_view>

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}
} // namespace

CEOInfo::CEOInfo(const RefCEO *ref) : refCEO(ref), m_key(SaveKeys::CEOLv(ref->Index)) {
    m_lv = LocalSave::GetIntInRange(m_key, 0, 0, MAX_LV);
    std::string_view rest = ref->Skills;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        // from_chars skips no leading blanks and the check below wants the whole piece used up, so
        // " 3" has to be trimmed first; "3x" is still rejected.
        std::string_view piece = Trim(rest.substr(0, comma));
        // A trailing comma leaves rest empty and ends the loop, while "1,,2" yields an empty piece
        // that is logged and skipped.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (ec != std::errc() || end != piece.data() + piece.size()) {
            // A bad entry costs the CEO that skill, not the game.
            host::Log::Error("CEO " + std::to_string(ref->Index) + " bad skill id: " + std::string(piece));
            continue;
        }
        if (const RefCEOSkill *skill = RefCEOSkill::GetRef(id)) {
            skillList.push_back(skill);
        }
    }
}

void CEOInfo::SetLv(int lv) {
    m_lv = lv;
    LocalSave::SetInt(m_key, lv);
}

double CEOInfo::GetCost() const {
    // Whole diamonds; widened first so extreme table values cannot overflow.
    return static_cast<double>(static_cast<int64_t>(refCEO->Cost) + 2 * static_cast<int64_t>(m_lv) - 2);
}

bool CEOInfo::CanUpgrade() const { return GetCost() <= CurrencyMgr::Instance().Diamond(); }

void CEOInfo::Upgrade(bool free) {
    if (!free && !CanUpgrade()) {
        return;
    }
    if (!free) {
        CurrencyMgr &currency = CurrencyMgr::Instance();
        // Paid before SetLv, because GetCost reads m_lv and would give the next level's price
        // afterwards.
        currency.SetDiamond(currency.Diamond() - GetCost());
    }
    SetLv(m_lv + 1);
    Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill *skill) const {
    // Linear in the level: Add 0.1 gives 0.3 at level 3, and nothing at level 0.
    return skill->Add * static_cast<float>(m_lv);
}

const std::string &CEOInfo::GetName() const { return refCEO->Name; }

const std::string &CEOInfo::GetCEOIcon() const { return refCEO->Icon; }
