/*
 * Builds the two shop groups and stacks their heights into the length of the scrolling page.
 * InitCtrl makes a group only if its object is found, and the later steps skip an absent one.
 * Opening the window and both item messages go through RefreshList, which refills the rows,
 * measures each group and then sets the page size.
 */
#include "ui/windows/ShopWindow.h"

#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/VerticalLayoutGroup.h"
#include "ui/ChildControlList.h"

namespace {
constexpr ChildPath<> GROUPS{"Root/Scroll/groups"};
constexpr ChildPath<> TIME_WARP{"Root/Scroll/groups/TimeWarp"};
constexpr ChildPath<> BOOST{"Root/Scroll/groups/Boost"};
} // namespace

std::span<const ChildControl> ShopWindow::ChildControls() const {
    static const ChildControl own[] = {GROUPS, TIME_WARP, BOOST};
    static const ChildControlList list = [] {
        ChildControlList l;
        l.Add(own);
        for (std::string_view group : {TIME_WARP.path, BOOST.path}) {
            // Group controls are listed relative to their group, so each is given the full path:
            // the row controls of the boost group get the prefix
            // "Root/Scroll/groups/Boost/plane/item/".
            const std::string prefix = std::string(group) + "/";
            l.Add(ShopGroupView::Controls(), prefix);
            l.Add(GroupItemView::Controls(), prefix + std::string(ShopGroupView::ROW_PATH));
        }
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<ShopWindow>> ShopWindow::Wires() const {
    static constexpr WindowWire<ShopWindow> wires[] = {
        {SendType::UseItemChange, &ShopWindow::OnItemChange},
        {SendType::UnLockItemSuccess, &ShopWindow::OnItemChange},
    };
    return wires;
}

void ShopWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    groupParent = GROUPS.Bind(go);
    timeWarpGO = TIME_WARP.Bind(go);
    boostGO = BOOST.Bind(go);
    if (timeWarpGO != nullptr) {
        timeWarpGroup = std::make_unique<TimeWarpGroup>(timeWarpGO);
    }
    if (boostGO != nullptr) {
        boostGroup = std::make_unique<BoostGroup>(boostGO);
    }
}

// Back to the top on every opening.
void ShopWindow::OnPreOpen() {
    // Only opening resets the scroll position; a redraw after an item message leaves the player
    // where they were on the page.
    if (groupParent != nullptr && groupParent->GetRectTransform() != nullptr) {
        groupParent->GetRectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    }
    RefreshList();
}

void ShopWindow::OnOpen() { Send::SendMsg(SendType::ShowTopClose, {CLASS_NAME}); }

void ShopWindow::RefreshList() {
    float height = 0;
    int groups = 0;
    for (ShopGroupView *group : {static_cast<ShopGroupView *>(timeWarpGroup.get()),
                                 static_cast<ShopGroupView *>(boostGroup.get())}) {
        if (group != nullptr) {
            // The rows are filled before the group is measured, because FitHeight counts the
            // active rows and would otherwise use the old number.
            group->RefreshList();
            height += group->FitHeight();
            ++groups;
        }
    }
    host::RectTransform *content = groupParent != nullptr ? groupParent->GetRectTransform() : nullptr;
    if (content != nullptr) {
        const auto *layout = groupParent->GetComponent<host::VerticalLayoutGroup>();
        if (layout != nullptr) {
            // Two groups of 400 and 300 with paddings of 10 and 10 and a spacing of 20 make 700 +
            // 20 + 20 = 740. The clamp keeps a page without groups from subtracting one spacing.
            height += layout->padding.z + layout->padding.w + layout->spacing * std::max(groups - 1, 0);
        }
        // Only the height is fitted; the width stays as the template set it.
        content->SetSizeDelta({content->SizeDelta().x, height});
    }
}

void ShopWindow::OnItemChange(const MsgArgs &) { RefreshList(); }
