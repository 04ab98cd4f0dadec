#pragma once
// One CEO: hired level 0 (not hired) to 5, stored at once, and its skills.
#include <string>
#include <vector>

class RefCEO;
class RefCEOSkill;

class CEOInfo {
public:
    explicit CEOInfo(const RefCEO *ref);

    // Level (stored at once under "CEOLv_<Index>")
    int Lv() const { return m_lv; }
    void SetLv(int lv);
    bool IsMax() const { return m_lv >= MAX_LV; }
    static constexpr int MAX_LV = 5;

    // Level purchase: price C, C + 2, C + 4, C + 6 for levels 2 to 5.
    double GetCost() const;
    bool CanUpgrade() const;
    // Pays with diamonds (unless free), raises the level and sends CEOUpgrade.
    void Upgrade(bool free);

    float GetSkillAddition(const RefCEOSkill *skill) const;
    const std::string &GetName() const;
    const std::string &GetCEOIcon() const;

    const RefCEO *refCEO;
    std::vector<const RefCEOSkill *> skillList;

private:
    std::string m_key;
    int m_lv = 0;
};
