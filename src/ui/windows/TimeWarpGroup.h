#pragma once
// TimeWarpGroup: the shop's time-warp rows.
#include "ui/windows/ShopGroupView.h"

class TimeWarpGroup : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};
