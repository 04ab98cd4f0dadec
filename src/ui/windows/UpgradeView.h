#pragma once
// UpgradeView: one recycled row of the research list. Shows an upgrade's name,
// icon, description, level and bar, price, the maximum badge, the greyed and
// lock covers and, on common rows, the free-level ad button; its buttons buy
// a level or play the ad.
#include "refdata/RefEnums.h"
#include "ui/ChildPath.h"

#include <span>

namespace host {
class Button;
class GameObject;
class Image;
class Text;
} // namespace host
class LogOnce;
class UpgradeInfo;

class UpgradeView {
public:
    // Binds the row's widgets and wires its two buttons for the row's life.
    UpgradeView(host::GameObject *row, UpgradeType type, LogOnce &log);

    void SetData(UpgradeInfo *info);
    void Refresh();
    void OnUpgradeClick();
    void OnAdsClick();

    // The row's children, relative to the row.
    static std::span<const ChildControl> Controls();

    host::GameObject *ItemGO;
    host::GameObject *imgOver = nullptr;
    host::Image *imgIcon = nullptr;
    host::Text *txtLv = nullptr;
    host::Text *txtName = nullptr;
    host::Text *txtDesc = nullptr;
    host::Image *imgFill = nullptr;
    host::Text *txtFill = nullptr;
    host::Button *btnUpgrade = nullptr;
    host::GameObject *imgUnactive = nullptr;
    host::Text *txtCount = nullptr;
    host::GameObject *imgLock = nullptr;
    host::Button *btnAds = nullptr;
    host::Text *txtAds = nullptr;

    UpgradeInfo *upgradeInfo = nullptr;
    bool canUpgrade = false;
    bool isMax = false;
    int curUpgradeID = 0;

private:
    void RefreshStatic();
    UpgradeType m_type;
    LogOnce &m_log;
};
