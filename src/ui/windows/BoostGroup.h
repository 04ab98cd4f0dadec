#pragma once
// BoostGroup: the shop's boost rows.
#include "ui/windows/ShopGroupView.h"

class BoostGroup : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};
