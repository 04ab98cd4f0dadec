/*
 * Prices a time warp from the present factory income and sends the coin effect after a purchase.
 * SetData lets the base class store the item, then Refresh writes the texts from it.
 */
#include "ui/windows/TimeWarpView.h"

#include "economy/CurrencyType.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/Transform.h"
#include "meta/ShopItemInfo.h"
#include "refdata/RefShop.h"
#include "ui/UiShow.h"

void TimeWarpView::SetData(ShopItemInfo *item) {
    GroupItemView::SetData(item);
    Refresh();
}

// The cash follows the income only when the window redraws (opening, a purchase).
void TimeWarpView::Refresh() {
    if (info == nullptr) {
        return;
    }
    const RefShop *ref = info->refShop;
    UiShow::Text(txtMul, ref->Desc);
    // Value acts as a number of seconds: an income of 500 per second and a Value of 3600 show
    // 1,800,000.
    const double cash = FactoryMgr::Instance().FactorysPerSecondIncome() * ref->Value;
    UiShow::Text(txtTitle, ToolMgr::Instance().ACNum(cash, false, 3));
    UiShow::Text(txtCost, std::to_string(ref->Param));
}

void TimeWarpView::OnClick() {
    // The position is read before the purchase, which can cause the rows to be redrawn.
    const glm::vec3 from = Trans->Position();
    if (TryBuy()) {
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, FLY_COINS});
    }
}
