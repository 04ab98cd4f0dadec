#pragma once
// ShopGroupView: one group of the shop page (time warps or boosts): its title,
// its hidden row template and the rows made from it. Rows are made on first
// need and kept; rows beyond the current list are hidden.
#include "refdata/RefEnums.h"
#include "ui/ChildPath.h"
#include "ui/windows/GroupItemView.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace host {
class GameObject;
class Text;
} // namespace host

class ShopGroupView {
public:
    explicit ShopGroupView(host::GameObject *itemGO);
    virtual ~ShopGroupView() = default;

    virtual void RefreshList() {}
    // Sizes the rows' column and the group to the rows shown; returns the group's height.
    float FitHeight();
    void SetData() {}
    void ClearData() {}

    static std::span<const ChildControl> Controls();
    static constexpr std::string_view ROW_PATH = "plane/item/";

    host::GameObject *ItemGO;
    host::Text *txtTitle = nullptr;
    host::GameObject *itemPrefab = nullptr;
    std::vector<std::unique_ptr<GroupItemView>> viewList;

protected:
    using MakeRow = std::function<std::unique_ptr<GroupItemView>(host::GameObject *row)>;
    // Shows the shop's items of `type` in list order, making rows with `make`.
    void Fill(ItemType type, const MakeRow &make);
};
