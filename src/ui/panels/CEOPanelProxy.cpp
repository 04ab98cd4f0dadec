/*
 * Keeps one row view per hired CEO and sizes the column to match. SetData fills the rows, wires
 * the clicks and messages and shows the column; ClearData unwires and hides it but keeps the row
 * views for the next time. The rows hold plain pointers to CEOs owned by the CEO manager.
 */
#include "ui/panels/CEOPanelProxy.h"

#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/GridLayoutGroup.h"
#include "meta/CEOInfo.h"
#include "meta/CEOMgr.h"
#include "ui/ChildPath.h"
#include "ui/WindowMgr.h"
#include "ui/panels/CEOPanelBtnView.h"
#include "ui/panels/PanelColumn.h"

namespace {
constexpr ChildPath<host::Button> BTN_CEO{"Ceo00/BtnCeo"};
constexpr ChildPath<> CEO_BTN_PREFAB{"Ceo00 (1)"};
} // namespace

std::span<const ChildControl> CEOPanelProxy::ChildControls() {
    static const ChildControl controls[] = {BTN_CEO, CEO_BTN_PREFAB};
    return controls;
}

CEOPanelProxy::CEOPanelProxy(host::GameObject *itemGO) : ItemGO(itemGO) {
    rectTr = itemGO != nullptr ? itemGO->GetRectTransform() : nullptr;
    gridLayout = itemGO != nullptr ? itemGO->GetComponent<host::GridLayoutGroup>() : nullptr;
    btnCEO = BTN_CEO.Bind(itemGO);
    ceoBtnPrefab = CEO_BTN_PREFAB.Bind(itemGO);
    if (ceoBtnPrefab != nullptr) {
        // The template row is only a source for clones, so it stays hidden itself.
        ceoBtnPrefab->SetActive(false);
    }
}

// Defined here, where CEOPanelBtnView is a complete type, as destroying the unique_ptr rows
// requires.
CEOPanelProxy::~CEOPanelProxy() = default;

std::span<const WindowWire<CEOPanelProxy>> CEOPanelProxy::Wires() const {
    static constexpr WindowWire<CEOPanelProxy> wires[] = {
        {BTN_CEO, &CEOPanelProxy::OnCEOClick},
        {SendType::CEOUpgrade, &CEOPanelProxy::OnCEOUpgrade},
    };
    return wires;
}

void CEOPanelProxy::SetData() {
    RefreshList();
    m_wiring.Wire(this, ItemGO, Wires());
    if (ItemGO != nullptr) {
        ItemGO->SetActive(true);
    }
}

void CEOPanelProxy::ClearData() {
    m_wiring.Unwire();
    if (ItemGO != nullptr) {
        ItemGO->SetActive(false);
    }
}

void CEOPanelProxy::RefreshList() {
    size_t hired = 0;
    for (const std::unique_ptr<CEOInfo> &ceo : CEOMgr::Instance().InfoList()) {
        // Level 0 means not hired, so such a CEO gets no row.
        if (ceo->Lv() <= 0) {
            continue;
        }
        // Clones only when the existing rows are used up: with 2 rows and 3 hired CEOs, one row is
        // added. If cloning fails, the CEOs from there on are left out.
        if (hired == viewList.size()) {
            host::GameObject *row = PanelColumn::CloneRow(ceoBtnPrefab);
            if (row == nullptr) {
                break;
            }
            viewList.push_back(std::make_unique<CEOPanelBtnView>(row));
        }
        viewList[hired++]->SetData(ceo.get());
    }
    // Surplus rows are hidden, not destroyed, so they can be filled again.
    for (size_t i = hired; i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
    // Resizes only when the count changes: going from 2 to 3 hired CEOs sets 4 rows.
    if (static_cast<int>(hired) != ceoCount) {
        ceoCount = static_cast<int>(hired);
        // One more row than CEOs: the list button heads the column.
        PanelColumn::SetRows(rectTr, gridLayout, ceoCount + 1);
    }
}

void CEOPanelProxy::OnCEOUpgrade(const MsgArgs &) { RefreshList(); }

void CEOPanelProxy::OnCEOClick() { WindowMgr::Instance().OpenWindow("CEOWindow"); }
