#include "economy/EconomyBonuses.h"

#include <cmath>

namespace {
EconomyBonuses::ResearchFn g_research = nullptr;
EconomyBonuses::CEOFn g_ceo = nullptr;
EconomyBonuses::AchievementFn g_achievement = nullptr;

// A bonus that is not a number (a damaged table cell) counts as none: a NaN belt speed
// would keep every item on the belt for good and grow the item pool without end.
float Finite(float value, float neutral) { return std::isfinite(value) ? value : neutral; }

} // namespace

float EconomyBonuses::Research(ProfitType type) { return g_research ? Finite(g_research(type), 0.0f) : 0.0f; }

float EconomyBonuses::CEO(CEOSkillType type) { return g_ceo ? Finite(g_ceo(type), 0.0f) : 0.0f; }

float EconomyBonuses::Achievement(int worldID) {
    return g_achievement ? Finite(g_achievement(worldID), 1.0f) : 1.0f;
}

void EconomyBonuses::SetResearch(ResearchFn fn) { g_research = fn; }

void EconomyBonuses::SetCEO(CEOFn fn) { g_ceo = fn; }

void EconomyBonuses::SetAchievement(AchievementFn fn) { g_achievement = fn; }
