/*
 * Draws one CEO row and passes a tap on its button to the CEO's upgrade. The widgets are bound
 * once in the constructor, after which the row can be reused: SetData points it at a CEO and
 * draws, Clear drops the CEO and hides the row. SkillText and CostText are static, so
 * CEOUpgradeWindow shows the same wording and price.
 */
#include "ui/windows/CEOView.h"

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/CEOInfo.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Image> ICON{"BG/icon"};
constexpr ChildPath<host::Text> TXT_LV{"BG/Text"};
constexpr ChildPath<host::Text> TXT_TITLE{"BG/Text (1)"};
constexpr ChildPath<host::Text> TXT_DESC{"BG/Text (2)"};
constexpr ChildPath<host::Button> BTN_UPGRADE{"BG/btnCollect"};
constexpr ChildPath<host::Text> TXT_COST{"BG/btnCollect/txtCount"};
constexpr ChildPath<> LOCK{"unactive"};
} // namespace

std::span<const ChildControl> CEOView::Controls() {
    static const ChildControl controls[] = {ICON, TXT_LV, TXT_TITLE, TXT_DESC, BTN_UPGRADE, TXT_COST, LOCK};
    return controls;
}

std::string CEOView::SkillText(const CEOInfo &info) {
    std::string text;
    for (const RefCEOSkill *skill : info.skillList) {
        const float x = info.GetSkillAddition(skill);
        // Minutes away are shown as they are; every other skill is a fraction shown as a percentage.
        float v = skill->CEOSkillType == CEOSkillType::AwayTime ? x : x * 100.0f;
        // Negative zero compares equal to zero, so it lands here and is replaced by positive zero.
        if (v == 0.0f) {
            v = 0.0f; // a negative skill of an unhired CEO is 0, not "+-0"
        }
        // The break goes in front of a line, so the first skill adds none.
        if (!text.empty()) {
            text += '\n';
        }
        // A negative number carries its own minus, so only zero and above need a sign added: an
        // addition of 0.5 becomes 50 and gets "+", while -0.5 becomes -50 and gets nothing.
        text += Util::Format(skill->Desc, {(v >= 0 ? "+" : "") + UiShow::FloatText(v)});
    }
    return text;
}

std::string CEOView::CostText(const CEOInfo &info) {
    // Each level adds 2, and level 1 costs exactly Cost: with Cost 10, level 1 gives 10 + 2 - 2 =
    // 10 and level 3 gives 10 + 6 - 2 = 14.
    const double cost = info.refCEO->Cost + 2.0 * info.Lv() - 2.0;
    return ToolMgr::Instance().ACNum(cost, false, 3);
}

CEOView::CEOView(host::GameObject *row) : go(row) {
    imgIcon = ICON.Bind(row);
    txtLv = TXT_LV.Bind(row);
    txtTitle = TXT_TITLE.Bind(row);
    txtDesc = TXT_DESC.Bind(row);
    btnUpgrade = BTN_UPGRADE.Bind(row);
    txtCost = TXT_COST.Bind(row);
    imgLock = LOCK.Bind(row);
    if (btnUpgrade != nullptr) {
        // The listener captures this, so the view must not move or die while the button can be
        // tapped. CEOWindow holds its rows by unique_ptr, so a growing list leaves them in place.
        btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
    }
}

void CEOView::SetData(CEOInfo *info) {
    ceoInfo = info;
    Refresh();
}

void CEOView::Refresh() {
    if (ceoInfo == nullptr) {
        Clear();
        return;
    }
    // Brings back a row that an earlier Clear hid.
    UiShow::Active(go, true);
    Util::SetSprite(imgIcon, ceoInfo->GetCEOIcon());
    Util::SetText(txtLv, "Lv {0}", {std::to_string(ceoInfo->Lv())});
    UiShow::Text(txtTitle, ceoInfo->GetName());
    UiShow::Text(txtDesc, SkillText(*ceoInfo));
    UiShow::Text(txtCost, CostText(*ceoInfo));
    // The button shows from level 1 to MAX_LV - 1. At level 0 the lock cover shows instead, and at
    // MAX_LV neither does.
    UiShow::Active(btnUpgrade, ceoInfo->Lv() > 0 && ceoInfo->Lv() < CEOInfo::MAX_LV);
    UiShow::Active(imgLock, ceoInfo->Lv() <= 0);
}

void CEOView::Clear() {
    // With no CEO, a tap does nothing and a later Refresh keeps the row hidden.
    ceoInfo = nullptr;
    UiShow::Active(go, false);
}

// The CEOUpgrade message that follows redraws the list.
void CEOView::OnUpgradeClick() {
    if (ceoInfo == nullptr) {
        return;
    }
    if (!ceoInfo->CanUpgrade()) {
        RewardedAd::Toast("Not much diamonds");
        return;
    }
    ceoInfo->Upgrade(false);
}
