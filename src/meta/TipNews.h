#pragma once
// The news tips: one headline every 180 s, only while no gift or guide tip is
// waiting; each news item is shown at most once per run.
#include "meta/TipGroup.h"

class TipNews : public TipGroup {
public:
    void Init() override {
        TipGroup::Init();
        maxShowCount = 1;
    }
    void InitDic() override;
    void m_Update(float deltaTime) override;

    float curTime = 0;
    float spawnTime = 180;
};
