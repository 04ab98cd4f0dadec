#pragma once
// A gift tip: a cash chest, or a treasure chest to sell (gold product).
#include "meta/TipInfo.h"

class TipGift;
class RefTipGift;

class TipGiftInfo : public TipInfo {
public:
    TipGiftInfo(TipGift *group, const RefTipGift *ref);

    void Use() override {}
    void Recycle() override;
    std::string GetIconStr(bool isBtnIcon, int factoryID) const override;

    // Cash the gift is worth now: income per second x a random 10..29 x the kind's factor.
    double GetRewardCount() const;

    TipGift *tipGift;
    const RefTipGift *refTipGift;
};
