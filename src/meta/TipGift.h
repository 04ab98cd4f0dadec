#pragma once
// The gift tips: a cash gift every 120 s (the first after 130 s, always cash,
// later ones cash half of the time) and a treasure chest every 180 s, shortened
// by gold-product research. While two gifts wait, both timers stand still.
#include "meta/TipGroup.h"

class TipGiftInfo;

class TipGift : public TipGroup {
public:
    void InitDic() override;
    void m_Update(float deltaTime) override;
    void RandomTip() override;
    // The treasure-chest roll.
    void RandomGold();
    void ChangeShowCount(int count) override;

    float curTime = 0;
    float giftTime = 0;
    float baseGiftTime = 120;
    float curGoldTime = 0;
    float goldTime = 0;
    float baseGoldTime = 180;
    bool firstGift = true;

private:
    TipGiftInfo *FirstOfKind(int giftType) const;
};
