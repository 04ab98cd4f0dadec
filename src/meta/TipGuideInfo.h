#pragma once
// A guide tip: a hint that points to a screen where something can be done now.
// It starts on cooldown and becomes usable when its cooldown has run out.
#include "meta/TipInfo.h"

class TipGuide;
class RefTipGuide;

class TipGuideInfo : public TipInfo {
public:
    TipGuideInfo(TipGuide *group, const RefTipGuide *ref);

    void Use() override;
    void Recycle() override;
    void m_Update(float deltaTime) override;
    std::string GetIconStr(bool isBtnIcon, int factoryID) const override;

    // Whether the screen the guide points to has something to do right now.
    bool CheckCanUse() const;

    TipGuide *tipGuide;
    const RefTipGuide *refTipGuide;
    float curTime;
};
