#pragma once
// BoostView: a shop row selling a boost; shows the boost's multiplier. A row
// whose boost has no record keeps its template texts (and can still be tapped).
#include "ui/windows/GroupItemView.h"

class BoostInfo;

class BoostView : public GroupItemView {
public:
    using GroupItemView::GroupItemView;

    void SetData(ShopItemInfo *item) override;
    void Refresh() override;

    BoostInfo *boostInfo = nullptr;

private:
    bool m_logged = false;
};
