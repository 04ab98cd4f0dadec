#include "ui/panels/PanelWindows.h"

#include "meta/TipGiftInfo.h"
#include "meta/TipInfo.h"
#include "refdata/RefTipGift.h"
#include "ui/WindowMgr.h"

void PanelWindows::OpenCEOUpgrade(CEOInfo *ceo) {
    (void)ceo;
    WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
}

void PanelWindows::OpenTip(TipInfo *tip, int factoryID) {
    (void)factoryID;
    if (tip == nullptr) {
        return;
    }
    switch (tip->tipType) {
    case TipType::Guide:
        WindowMgr::Instance().OpenWindow("TipGuideWindow");
        return;
    case TipType::News:
        WindowMgr::Instance().OpenWindow("TipNewsWindow");
        return;
    case TipType::Gift: {
        const auto *gift = dynamic_cast<const TipGiftInfo *>(tip);
        const TipGiftType kind = gift != nullptr && gift->refTipGift != nullptr
                                     ? gift->refTipGift->TipGiftType
                                     : TipGiftType::None;
        if (kind == TipGiftType::GoldProduct) {
            WindowMgr::Instance().OpenWindow("GoldItemWindow");
        } else if (kind == TipGiftType::Cash) {
            WindowMgr::Instance().OpenWindow("TipGiftWindow");
        }
        return;
    }
    }
}
