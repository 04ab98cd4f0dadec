/*
 * Finds the boost record behind a shop item and writes its multiplier, description and price into
 * the row. SetData resolves the record, and Refresh draws only when both item and record are
 * there.
 */
#include "ui/windows/BoostView.h"

#include "economy/BoostInfo.h"
#include "economy/BoostMgr.h"
#include "host/Log.h"
#include "meta/ShopItemInfo.h"
#include "refdata/RefBoost.h"
#include "refdata/RefShop.h"
#include "ui/UiShow.h"

void BoostView::SetData(ShopItemInfo *item) {
    // Must come first: the base call sets info, which Refresh tests and reads.
    GroupItemView::SetData(item);
    boostInfo = BoostMgr::Instance().GetInfo(item->refShop->Value);
    if (boostInfo == nullptr || boostInfo->refBoost == nullptr) {
        // Said once per row: the shop redraws every row on each purchase.
        if (!m_logged) {
            host::Log::Error("BoostInfo is null!");
        }
        m_logged = true;
        return;
    }
    Refresh();
}

void BoostView::Refresh() {
    if (info == nullptr || boostInfo == nullptr || boostInfo->refBoost == nullptr) {
        return;
    }
    UiShow::Text(txtMul, "x" + UiShow::FloatText(boostInfo->refBoost->Multiple));
    UiShow::Text(txtTitle, info->refShop->Desc);
    UiShow::Text(txtCost, std::to_string(info->refShop->Param));
}
