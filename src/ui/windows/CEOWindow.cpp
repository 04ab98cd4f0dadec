/*
 * Lists the CEOs in rows copied from a hidden template and offers the random hire. RefreshList
 * does all the drawing: it runs before the window opens and on each CEOUpgrade message, so the
 * hire handler itself redraws nothing. Rows are reused by index, so a row may show a different CEO
 * after a refresh.
 */
#include "ui/windows/CEOWindow.h"

#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "meta/CEOMgr.h"
#include "ui/ChildControlList.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<> HIRE{"Root/BG/hire"};
constexpr ChildPath<host::Button> BTN_HIRE{"Root/BG/hire/btnHire"};
constexpr ChildPath<host::Text> TXT_HIRE_COST{"Root/BG/hire/btnHire/txtCount"};
constexpr ChildPath<> ROW{"Root/BG/CEOBG/CEOS/CEO"};
} // namespace

std::span<const ChildControl> CEOWindow::ChildControls() const {
    static const ChildControl own[] = {BTN_CLOSE, HIRE, BTN_HIRE, TXT_HIRE_COST, ROW};
    // Built on the first call and static, because the returned span must outlive the call.
    static const ChildControlList list = [] {
        ChildControlList l;
        // CEOView's paths are relative to a row, so they need the template's path in front:
        // "BG/icon" becomes "Root/BG/CEOBG/CEOS/CEO/BG/icon".
        l.Add(own).Add(CEOView::Controls(), std::string(ROW.path) + "/");
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<CEOWindow>> CEOWindow::Wires() const {
    static constexpr WindowWire<CEOWindow> wires[] = {
        {SendType::CEOUpgrade, &CEOWindow::OnCEOUpgrade},
        {BTN_CLOSE, &CEOWindow::OnCloseClick},
        {BTN_HIRE, &CEOWindow::OnHireClick},
    };
    return wires;
}

void CEOWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    hire = HIRE.Bind(go);
    btnHire = BTN_HIRE.Bind(go);
    txtHireCost = TXT_HIRE_COST.Bind(go);
    viewPrefab = ROW.Bind(go);
    // The template is only a source for copies and must not appear as a row. CEOView::Refresh
    // switches each copy on.
    UiShow::Active(viewPrefab, false);
}

void CEOWindow::OnPreOpen() { RefreshList(); }

void CEOWindow::RefreshList() {
    const auto &infos = CEOMgr::Instance().InfoList();
    for (size_t i = 0; i < infos.size() && viewPrefab != nullptr; ++i) {
        // True only when the row for this index is missing. With 3 rows and 5 CEOs, i = 3 and i =
        // 4 each append one, so viewList[i] below is valid.
        if (i == viewList.size()) {
            viewList.push_back(
                std::make_unique<CEOView>(host::GameObject::Instantiate(*viewPrefab, viewPrefab->Parent())));
        }
        viewList[i]->SetData(infos[i].get());
    }
    // Rows beyond the data are hidden but kept for later reuse.
    for (size_t i = infos.size(); i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
    if (viewPrefab != nullptr && viewPrefab->GetRectTransform() != nullptr) {
        // Sized by the number of CEOs, not of rows, so hidden rows take no space.
        UiShow::FitColumn(viewPrefab->Parent(), static_cast<int>(infos.size()),
                          viewPrefab->GetRectTransform()->SizeDelta().y);
    }
    const CEOMgr &mgr = CEOMgr::Instance();
    UiShow::Active(hire, mgr.HasCEOLock());
    // The price is the step times the hire count. A count of 0 gives exactly 0 and reads "Free"; a
    // count of 3 with a step of 20 gives 60.
    const double price = static_cast<double>(CEOMgr::HIRE_PRICE_STEP) * mgr.HireCount();
    UiShow::Text(txtHireCost, price == 0 ? "Free" : ToolMgr::Instance().ACNum(price, false, 3));
}

void CEOWindow::OnHireClick() {
    if (!CEOMgr::Instance().CanHire(0)) {
        RewardedAd::Toast("Not much diamonds");
        return;
    }
    CEOMgr::Instance().RandomHire(false);
}

void CEOWindow::OnCEOUpgrade(const MsgArgs &) { RefreshList(); }
void CEOWindow::OnCloseClick() { CloseWindow(); }
