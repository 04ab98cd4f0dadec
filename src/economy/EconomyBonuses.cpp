#include "economy/EconomyBonuses.h"

namespace {
EconomyBonuses::ResearchFn g_research = nullptr;
EconomyBonuses::CEOFn g_ceo = nullptr;
EconomyBonuses::AchievementFn g_achievement = nullptr;
} // namespace

float EconomyBonuses::Research(ProfitType type) { return g_research ? g_research(type) : 0.0f; }

float EconomyBonuses::CEO(CEOSkillType type) { return g_ceo ? g_ceo(type) : 0.0f; }

float EconomyBonuses::Achievement(int worldID) { return g_achievement ? g_achievement(worldID) : 1.0f; }

void EconomyBonuses::SetResearch(ResearchFn fn) { g_research = fn; }

void EconomyBonuses::SetCEO(CEOFn fn) { g_ceo = fn; }

void EconomyBonuses::SetAchievement(AchievementFn fn) { g_achievement = fn; }
