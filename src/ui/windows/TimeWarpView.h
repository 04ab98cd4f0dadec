#pragma once
// TimeWarpView: a shop row selling cash worth some seconds of the current
// income; a purchase bursts coins from the row to the top bar.
#include "ui/windows/GroupItemView.h"

class TimeWarpView : public GroupItemView {
public:
    using GroupItemView::GroupItemView;

    static constexpr int FLY_COINS = 20;

    void SetData(ShopItemInfo *item) override;
    void Refresh() override;
    void OnClick() override;
};
