#pragma once
// A news tip: a short flavour text, shown at most once per run.
#include "meta/TipInfo.h"

class TipNews;
class RefTipNews;

class TipNewsInfo : public TipInfo {
public:
    TipNewsInfo(TipNews *group, const RefTipNews *ref);

    void Use() override { canUse = false; }
    // The news stays used; only the group's count goes down.
    void Recycle() override;
    std::string GetIconStr(bool isBtnIcon, int factoryID) const override;

    TipNews *tipNews;
    const RefTipNews *refTipNews;
};
