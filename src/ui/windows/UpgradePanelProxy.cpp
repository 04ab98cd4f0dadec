/*
 * Feeds one tab's recycling list from UpgradeMgr. SetData takes the upgrades of the tab's kind and
 * tells the list how many there are; the list calls OnFill for a cell, which hands the matching
 * upgrade to that cell's view. The scroll to the top is only noted in SetData and carried out by
 * the next Update.
 */
#include "ui/windows/UpgradePanelProxy.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RecycleList.h"
#include "meta/UpgradeMgr.h"
#include "ui/UiShow.h"
#include "ui/windows/UpgradeWindow.h"

namespace {
constexpr ChildPath<host::RecycleList> LIST{"panel"};
constexpr ChildPath<> ROW{"panel/upgrades/upgrade"};
} // namespace

std::span<const ChildControl> UpgradePanelProxy::Controls() {
    static const ChildControl controls[] = {LIST, ROW};
    return controls;
}

UpgradePanelProxy::UpgradePanelProxy(UpgradeWindow *window, host::GameObject *root, host::Button *btnTitle,
                                     UpgradeType type)
    : root(root), upgradeType(type), btnTitle(btnTitle), m_window(window) {
    list = LIST.Bind(root);
    itemPrefab = ROW.Bind(root);
    // The callback keeps this object's address, so the panel must not move or die before the list.
    // If Init fails, the list is dropped and the null checks in the other methods turn them into
    // no-ops.
    if (list != nullptr && !list->Init([this](host::GameObject *cell, int index) { OnFill(cell, index); })) {
        list = nullptr;
    }
    if (btnTitle != nullptr) {
        btnTitle->onClick.AddListener([this] { OnTitleClick(); });
    }
}

void UpgradePanelProxy::Show(bool shown) {
    UiShow::Active(root, shown);
    if (btnTitle != nullptr) {
        Util::SetSprite(btnTitle->GetGameObject()->GetComponent<host::Image>(), shown ? "tab_on" : "tab_off");
    }
}

void UpgradePanelProxy::OnTitleClick() { m_window->ChangeUpgradeType(upgradeType); }

void UpgradePanelProxy::SetData() {
    infoList = UpgradeMgr::Instance().GetTypeList(upgradeType);
    if (list != nullptr) {
        list->ShowList(static_cast<int>(infoList.size()));
    }
    m_scrollPending = true;
}

void UpgradePanelProxy::RefreshList() {
    if (list != nullptr) {
        list->RefreshVisible();
    }
}

void UpgradePanelProxy::ClearList() {
    // The pointers go first, so a cell filled during the shrink finds no upgrade.
    infoList.clear();
    if (list != nullptr) {
        list->ShowList(0);
    }
}

void UpgradePanelProxy::Update() {
    if (m_scrollPending && list != nullptr) {
        list->ScrollTo(1);
    }
    // Cleared even without a list, so one SetData leads to at most one scroll.
    m_scrollPending = false;
}

// The list counts rows from 1.
void UpgradePanelProxy::OnFill(host::GameObject *cell, int index) {
    UpgradeView &view = viewList.Of(
        cell, [this](host::GameObject *c) { return std::make_unique<UpgradeView>(c, upgradeType, m_log); });
    // Row 1 is infoList[0]; with three upgrades, rows 1 to 3 are valid. Row 0 or 4 passes null,
    // which makes the view hide its cell.
    const bool inRange = index >= 1 && index <= static_cast<int>(infoList.size());
    view.SetData(inRange ? infoList[index - 1] : nullptr);
}
