/*
 * Fills one slice of the wheel from its prize record and turns it to its angle. SetData also keeps
 * the record and the angle, which SpinWindow reads later to find the slice that was drawn and how
 * far to turn the wheel. The record is borrowed, so it has to outlive its use here.
 */
#include "ui/windows/SpinView.h"

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/SpinInfo.h"
#include "refdata/RefSpin.h"
#include "ui/UiShow.h"

#include <fmt/format.h>

namespace {
constexpr ChildPath<host::Image> ICON{"Image"};
constexpr ChildPath<host::Text> TXT_COUNT{"Text"};
} // namespace

std::span<const ChildControl> SpinView::Controls() {
    static const ChildControl controls[] = {ICON, TXT_COUNT};
    return controls;
}

SpinView::SpinView(host::GameObject *slice) : ItemGO(slice) {
    imgIcon = ICON.Bind(slice);
    txtCount = TXT_COUNT.Bind(slice);
}

// Both info and its refSpin must be set, as they are read without a check.
void SpinView::SetData(const SpinInfo *info, float at) {
    spinInfo = info;
    angle = at;
    ItemGO->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    switch (info->refSpin->RewardType) {
    case RewardType::Coin:
        Util::SetSprite(imgIcon, "coin_02a");
        // Coin amounts are shortened by ACNum to fit the slice, while diamond amounts are written
        // out in full.
        UiShow::Text(txtCount, ToolMgr::Instance().ACNum(info->GetRewardValue(), false, 3));
        break;
    case RewardType::Diamond:
        Util::SetSprite(imgIcon, "diamond_11");
        UiShow::Text(txtCount, fmt::format("{}", info->GetRewardValue()));
        break;
    case RewardType::Item:
        break;
    }
    UiShow::Active(ItemGO, true);
}

void SpinView::Clear() { UiShow::Active(ItemGO, false); }
