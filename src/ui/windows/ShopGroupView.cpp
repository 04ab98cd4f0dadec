/*
 * Keeps a pool of shop rows cloned from one template row and sizes the group around the visible
 * ones. A derived group calls Fill with its item type and row maker; FitHeight must come after
 * that, since it counts the rows that Fill left active.
 */
#include "ui/windows/ShopGroupView.h"

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Text.h"
#include "meta/ShopMgr.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<host::Text> TXT_TITLE{"title/Text"};
constexpr ChildPath<> ROW{"plane/item"};
} // namespace

std::span<const ChildControl> ShopGroupView::Controls() {
    static const ChildControl controls[] = {TXT_TITLE, ROW};
    return controls;
}

ShopGroupView::ShopGroupView(host::GameObject *itemGO) : ItemGO(itemGO) {
    txtTitle = TXT_TITLE.Bind(itemGO);
    itemPrefab = ROW.Bind(itemGO);
    // The template stays in the column as a hidden sibling of its clones, so it must not show as a
    // row itself.
    UiShow::Active(itemPrefab, false);
}

void ShopGroupView::Fill(ItemType type, const MakeRow &make) {
    const std::vector<ShopItemInfo *> items = ShopMgr::Instance().GetTypeList(type);
    for (size_t i = 0; i < items.size() && itemPrefab != nullptr; ++i) {
        // The pool only grows, and i rises by one, so at most one row is missing at each step.
        // With 2 rows and 3 items, rows 0 and 1 are reused and row 2 is made.
        if (i == viewList.size()) {
            viewList.push_back(make(host::GameObject::Instantiate(*itemPrefab, itemPrefab->Parent())));
        }
        viewList[i]->SetData(items[i]);
    }
    // Rows left over from a longer list are cleared but kept in the pool for the next fill.
    for (size_t i = items.size(); i < viewList.size(); ++i) {
        viewList[i]->Clear();
    }
}

// The column grows with its rows, below the title.
float ShopGroupView::FitHeight() {
    host::RectTransform *group = ItemGO != nullptr ? ItemGO->GetRectTransform() : nullptr;
    host::GameObject *plane = itemPrefab != nullptr ? itemPrefab->Parent() : nullptr;
    // When a part needed for measuring is missing, the group keeps its present height, or counts
    // as 0 without a rect of its own.
    if (group == nullptr || plane == nullptr || plane->GetRectTransform() == nullptr ||
        itemPrefab->GetRectTransform() == nullptr) {
        return group != nullptr ? group->SizeDelta().y : 0.0f;
    }
    int shown = 0;
    for (const auto &view : viewList) {
        shown += view->ItemGO->ActiveSelf() ? 1 : 0;
    }
    const float planeHeight = UiShow::FitColumn(plane, shown, itemPrefab->GetRectTransform()->SizeDelta().y);
    // The plane hangs below the group's top, so its y is negative: at -80 with a plane 300 high,
    // the group becomes 380 high.
    const float height = -plane->GetRectTransform()->AnchoredPosition().y + planeHeight;
    group->SetSizeDelta({group->SizeDelta().x, height});
    return height;
}
