/*
 * Routes the data of a side-column row to the window that displays it. The CEO path opens its
 * window through WindowMgr and then hands over the data. The tip path picks a window by tip type,
 * and for gifts by the kind in the gift's record, and passes the tip to that window's own
 * OpenWindow.
 */
#include "ui/panels/PanelWindows.h"

#include "meta/TipGiftInfo.h"
#include "meta/TipInfo.h"
#include "refdata/RefTipGift.h"
#include "ui/WindowMgr.h"
#include "ui/windows/CEOUpgradeWindow.h"
#include "ui/windows/GoldItemWindow.h"
#include "ui/windows/TipGiftWindow.h"
#include "ui/windows/TipGuideWindow.h"
#include "ui/windows/TipNewsWindow.h"

void PanelWindows::OpenCEOUpgrade(CEOInfo *ceo) {
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
    if (CEOUpgradeWindow *win = CEOUpgradeWindow::Instance()) {
        win->SetData(ceo);
    }
}

void PanelWindows::OpenTip(TipInfo *tip, int factoryID) {
    if (tip == nullptr) {
        return;
    }
    switch (tip->tipType) {
    case TipType::Guide:
        if (TipGuideWindow *win = TipGuideWindow::Instance()) {
            win->OpenWindow(tip);
        }
        return;
    case TipType::News:
        if (TipNewsWindow *win = TipNewsWindow::Instance()) {
            win->OpenWindow(tip);
        }
        return;
    case TipType::Gift: {
        auto *gift = dynamic_cast<TipGiftInfo *>(tip);
        // A failed cast or a gift without its record becomes None, which matches neither branch
        // below. Either branch can therefore rely on gift being non-null.
        const TipGiftType kind = gift != nullptr && gift->refTipGift != nullptr
                                     ? gift->refTipGift->TipGiftType
                                     : TipGiftType::None;
        if (kind == TipGiftType::GoldProduct) {
            if (GoldItemWindow *win = GoldItemWindow::Instance()) {
                win->OpenWindow(gift, factoryID);
            }
        } else if (kind == TipGiftType::Cash) {
            if (TipGiftWindow *win = TipGiftWindow::Instance()) {
                win->OpenWindow(tip);
            }
        }
        return;
    }
    }
}
