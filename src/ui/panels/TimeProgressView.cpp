/*
 * Turns the seconds FactoryMgr reports for one bonus into the text of a row. The type given at
 * construction picks the time source on each Refresh, and Show records the flag that the owning
 * list counts for its height.
 */
#include "ui/panels/TimeProgressView.h"

#include "economy/FactoryMgr.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"

namespace {
constexpr ChildPath<host::Image> IMG_ICON{"Icon"};
constexpr ChildPath<host::Text> TXT_TIME{"Text"};
} // namespace

std::span<const ChildControl> TimeProgressView::ChildControls() {
    static const ChildControl controls[] = {IMG_ICON, TXT_TIME};
    return controls;
}

TimeProgressView::TimeProgressView(host::GameObject *itemGO, FlyRewardType type)
    : ItemGO(itemGO), FLyType(type) {
    imgIcon = IMG_ICON.Bind(itemGO);
    txtTime = TXT_TIME.Bind(itemGO);
    if (itemGO != nullptr) {
        itemGO->SetActive(false);
    }
}

void TimeProgressView::Refresh() {
    const FactoryMgr &mgr = FactoryMgr::Instance();
    // Every type other than Boost reads the collection time.
    const int seconds = FLyType == FlyRewardType::Boost ? mgr.GetBoostTime() : mgr.GetCollectTime();
    if (txtTime != nullptr) {
        txtTime->SetText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds), true));
    }
}

void TimeProgressView::Show(bool on) {
    IsShow = on;
    // The text is rewritten before the row is activated, so it does not appear with the time of an
    // earlier bonus.
    Refresh();
    if (ItemGO != nullptr) {
        ItemGO->SetActive(on);
    }
}
