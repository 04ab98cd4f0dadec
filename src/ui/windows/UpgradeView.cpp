/*
 * Draws one upgrade into a reusable row. SetData swaps the upgrade and calls Refresh, which hides
 * the row if there is none, redraws name, icon and description only for a different upgrade, and
 * redraws the level, price and buttons on each call. Refresh also stores canUpgrade, which the buy
 * click later relies on. The ad click goes through RewardedAd and grants its levels in the
 * callback.
 */
#include "ui/windows/UpgradeView.h"

#include "ads/AdManager.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/UpgradeInfo.h"
#include "refdata/RefUpgrade.h"
#include "ui/LogOnce.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"

#include <cmath>

namespace {
constexpr ChildPath<> OVER{"BG/over"};
constexpr ChildPath<host::Image> ICON{"BG/icon"};
constexpr ChildPath<host::Text> TXT_LV{"BG/txtLv"};
constexpr ChildPath<host::Text> TXT_NAME{"BG/txtName"};
constexpr ChildPath<host::Text> TXT_DESC{"BG/txtDesc"};
constexpr ChildPath<host::Image> FILL{"BG/fillBg/fill"};
constexpr ChildPath<host::Text> TXT_FILL{"BG/fillBg/Text"};
constexpr ChildPath<host::Button> BTN_UPGRADE{"BG/Btns/btnUpgrade"};
constexpr ChildPath<> UNACTIVE{"BG/Btns/btnUpgrade/unactive"};
constexpr ChildPath<host::Text> TXT_COUNT{"BG/Btns/btnUpgrade/txtCount"};
constexpr ChildPath<> LOCK{"unactive"};
constexpr ChildPath<host::Button> BTN_ADS{"BG/Btns/btnAds"};
constexpr ChildPath<host::Text> TXT_ADS{"BG/Btns/btnAds/Text"};
} // namespace

std::span<const ChildControl> UpgradeView::Controls() {
    static const ChildControl controls[] = {OVER,        ICON,     TXT_COUNT, FILL,     TXT_FILL,
                                            BTN_UPGRADE, UNACTIVE, TXT_LV,    TXT_NAME, TXT_DESC,
                                            LOCK,        BTN_ADS,  TXT_ADS};
    return controls;
}

UpgradeView::UpgradeView(host::GameObject *row, UpgradeType type, LogOnce &log)
    : ItemGO(row), m_type(type), m_log(log) {
    imgOver = OVER.Bind(row);
    imgIcon = ICON.Bind(row);
    txtLv = TXT_LV.Bind(row);
    txtName = TXT_NAME.Bind(row);
    txtDesc = TXT_DESC.Bind(row);
    imgFill = FILL.Bind(row);
    txtFill = TXT_FILL.Bind(row);
    btnUpgrade = BTN_UPGRADE.Bind(row);
    imgUnactive = UNACTIVE.Bind(row);
    txtCount = TXT_COUNT.Bind(row);
    imgLock = LOCK.Bind(row);
    btnAds = BTN_ADS.Bind(row);
    txtAds = TXT_ADS.Bind(row);
    // Refresh touches this button only on common rows, so hiding it here is what keeps it off epic
    // rows.
    UiShow::Active(btnAds, false);
    if (btnUpgrade != nullptr) {
        // Wired once for each view, not in SetData, or a recycled row would buy several times per
        // click. The handler reads upgradeInfo at the time of the click.
        btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
    }
    if (btnAds != nullptr) {
        btnAds->onClick.AddListener([this] { OnAdsClick(); });
    }
}

void UpgradeView::SetData(UpgradeInfo *info) {
    upgradeInfo = info;
    Refresh();
}

// The caller must have checked upgradeInfo and its reference row. The description includes
// GetProfitStr(1) and is kept while the same Index stays in the row, so a level change alone does
// not rewrite it.
void UpgradeView::RefreshStatic() {
    const RefUpgrade *ref = upgradeInfo->refUpgrade;
    if (ref->Index == curUpgradeID) {
        return;
    }
    curUpgradeID = ref->Index;
    UiShow::Text(txtName, ref->Name);
    Util::SetSprite(imgIcon, ref->Icon);
    Util::SetText(txtDesc, ref->Desc, {upgradeInfo->GetProfitStr(1)});
}

void UpgradeView::Refresh() {
    if (upgradeInfo == nullptr || upgradeInfo->refUpgrade == nullptr) {
        // The log is shared by the rows of a panel.
        m_log.Error("UpgradeView: a research row has no upgrade");
        UiShow::Active(ItemGO, false);
        return;
    }
    // A recycled row may have been hidden by an earlier empty fill.
    UiShow::Active(ItemGO, true);
    RefreshStatic();
    const RefUpgrade *ref = upgradeInfo->refUpgrade;
    const int lv = upgradeInfo->Lv();
    Util::SetText(txtLv, "LV {0}", {std::to_string(lv)});
    // The casts prevent integer division, which would give 0 for any level below the maximum.
    // Level 5 of 10 gives 0.5 and is not the maximum; 10 of 10 gives 1.0 and swaps the buy button
    // for the badge.
    isMax = static_cast<float>(lv) / static_cast<float>(ref->Max) >= 1.0f;
    UiShow::Active(imgOver, isMax);
    UiShow::Active(btnUpgrade, !isMax);
    UiShow::Fill(imgFill, lv, ref->Max);
    // At level 0 there is no profit to show yet, so the bar's text is blank.
    UiShow::Text(txtFill, lv > 0 ? upgradeInfo->GetProfitStr(0) : std::string());
    const double cost = upgradeInfo->GetCost();
    // An infinite or NaN price is logged and drawn as a dash instead of being formatted.
    if (std::isfinite(cost)) {
        UiShow::Text(txtCount, ToolMgr::Instance().ACNum(cost, false, 3));
    } else {
        m_log.Error("UpgradeView: research " + std::to_string(ref->Index) + " has no valid price");
        UiShow::Text(txtCount, "-");
    }
    // The price is tested first, so CanUpgrade is not asked about an invalid one and the row stays
    // greyed.
    canUpgrade = std::isfinite(cost) && upgradeInfo->CanUpgrade();
    UiShow::Active(imgUnactive, !canUpgrade);
    UiShow::Active(imgLock, !upgradeInfo->IsUnLock());
    if (m_type == UpgradeType::Common) {
        const int free = upgradeInfo->CanFreeUpgradeCount();
        UiShow::Active(btnAds, free > 0);
        if (free > 0) {
            Util::SetText(txtAds, "level+{0}", {std::to_string(free)});
        }
    }
}

// Affordability as last drawn: a row redraws on every cash or diamond change.
void UpgradeView::OnUpgradeClick() {
    if (canUpgrade && upgradeInfo != nullptr) {
        upgradeInfo->Upgrade(false);
    }
}

void UpgradeView::OnAdsClick() {
    // The callback captures the upgrade and not the row. If the row is recycled while the ad
    // plays, the free levels still go to the upgrade that was clicked. The upgrade object must
    // outlive the ad.
    UpgradeInfo *info = upgradeInfo;
    if (info == nullptr) {
        return;
    }
    RewardedAd::Offer(AdManager::FREE_UPGRADE, [info] { info->Upgrade(true); });
}
