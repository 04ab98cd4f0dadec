#pragma once
// Where the economy reads the bonuses the meta systems grant: research totals,
// CEO skill totals and the per-world achievement factor. The meta managers sit
// above the economy, so they install their readers here at start-up; until
// then research and CEOs add nothing and achievements multiply by 1.
#include "refdata/RefEnums.h"

class EconomyBonuses {
public:
    using ResearchFn = float (*)(ProfitType);
    using CEOFn = float (*)(CEOSkillType);
    using AchievementFn = float (*)(int worldID);

    // Readers
    static float Research(ProfitType type);
    static float CEO(CEOSkillType type);
    static float Achievement(int worldID);

    // Installation (null uninstalls)
    static void SetResearch(ResearchFn fn);
    static void SetCEO(CEOFn fn);
    static void SetAchievement(AchievementFn fn);
};
