/*
 * Forms the common base of shop rows: it binds the widgets once, holds the current item and turns
 * a tap into a purchase. A derived view such as BoostView extends SetData to find its own record
 * and overrides Refresh to write the texts, which this class leaves alone.
 */
#include "ui/windows/GroupItemView.h"

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/ShopItemInfo.h"
#include "refdata/RefShop.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Text> TXT_TITLE{"BG/txtCount"};
constexpr ChildPath<host::Image> ICON{"BG/bg/icon (1)"};
constexpr ChildPath<host::Text> TXT_MUL{"BG/bg/txtMul"};
constexpr ChildPath<host::Button> BTN_BUY{"BG/btnBuy"};
constexpr ChildPath<host::Text> TXT_COST{"BG/btnBuy/txtCount"};
} // namespace

std::span<const ChildControl> GroupItemView::Controls() {
    static const ChildControl controls[] = {TXT_TITLE, ICON, TXT_MUL, BTN_BUY, TXT_COST};
    return controls;
}

// The row must not be null, as it is dereferenced here.
GroupItemView::GroupItemView(host::GameObject *row) : ItemGO(row), Trans(&row->GetTransform()) {
    txtTitle = TXT_TITLE.Bind(row);
    imgIcon = ICON.Bind(row);
    txtMul = TXT_MUL.Bind(row);
    button = BTN_BUY.Bind(row);
    txtCost = TXT_COST.Bind(row);
    if (button != nullptr) {
        // The virtual call happens at the tap, when the object is fully built, so it reaches a
        // derived override.
        button->onClick.AddListener([this] { OnClick(); });
    }
}

void GroupItemView::SetData(ShopItemInfo *item) {
    info = item;
    UiShow::Active(ItemGO, true);
}

// Only hides the row; info keeps its item until the next SetData.
void GroupItemView::Clear() { UiShow::Active(ItemGO, false); }

bool GroupItemView::TryBuy() {
    if (info == nullptr) {
        return false;
    }
    if (!info->CanUnLock()) {
        // Items with another unlock condition fail without a message.
        if (info->refShop->UnLockType == UnLockType::Diamond) {
            RewardedAd::Toast("Not much diamonds");
        }
        return false;
    }
    const std::string confirmation = info->UnLock();
    // An empty text means there is nothing to announce, not that the purchase failed.
    if (!confirmation.empty()) {
        RewardedAd::Toast(confirmation);
    }
    return true;
}

void GroupItemView::OnClick() { TryBuy(); }
