#pragma once
// UpgradePanelProxy: one tab of the research window (common or epic). Its
// recycling list shows the upgrades of its kind, one UpgradeView per cell
// object; its tab button switches the window to it.
#include "refdata/RefEnums.h"
#include "ui/CellViews.h"
#include "ui/ChildPath.h"
#include "ui/LogOnce.h"
#include "ui/windows/UpgradeView.h"

#include <span>
#include <vector>

namespace host {
class Button;
class GameObject;
class RecycleList;
} // namespace host
class UpgradeInfo;
class UpgradeWindow;

class UpgradePanelProxy {
public:
    UpgradePanelProxy(UpgradeWindow *window, host::GameObject *root, host::Button *btnTitle,
                      UpgradeType type);

    // Tab
    void Show(bool shown);
    void OnTitleClick();
    // Rows: load the list of the kind (scrolled to the top a frame later), redraw, drop.
    void SetData();
    void RefreshList();
    void ClearList();
    // Per frame while the window shows: the pending scroll to the top.
    void Update();

    // The panel's children, relative to the tab's root ("panel", its row template).
    static std::span<const ChildControl> Controls();
    static constexpr std::string_view ROW_PATH = "panel/upgrades/upgrade/";

    host::GameObject *root;
    host::RecycleList *list = nullptr;
    host::GameObject *itemPrefab = nullptr;
    UpgradeType upgradeType;
    host::Button *btnTitle;
    CellViews<UpgradeView> viewList;
    std::vector<UpgradeInfo *> infoList;

private:
    void OnFill(host::GameObject *cell, int index);

    UpgradeWindow *m_window;
    LogOnce m_log;
    bool m_scrollPending = false;
};
