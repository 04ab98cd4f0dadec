#pragma once
// The guide tips: every 120 s one guide whose cooldown is over and whose
// screen has something to do is offered, chosen uniformly.
#include "meta/TipGroup.h"

class TipGuide : public TipGroup {
public:
    void InitDic() override;
    void m_Update(float deltaTime) override;

    float curRandomTime = 0;
    float randomTime = 120;
};
