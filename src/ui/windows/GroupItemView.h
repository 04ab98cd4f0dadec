#pragma once
// GroupItemView: one row of a shop group (title, multiplier or name, the buy
// button with its price). The buy tap buys the item when its condition holds,
// or says "Not much diamonds" for a diamond item that cannot be paid.
#include "ui/ChildPath.h"

#include <span>

namespace host {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace host
class ShopItemInfo;

class GroupItemView {
public:
    // Binds the row and wires its buy button to the most derived OnClick.
    explicit GroupItemView(host::GameObject *row);
    virtual ~GroupItemView() = default;

    virtual void SetData(ShopItemInfo *item);
    virtual void Clear();
    virtual void Refresh() {}
    virtual void OnClick();

    static std::span<const ChildControl> Controls();

    host::GameObject *ItemGO;
    host::Transform *Trans;
    host::Text *txtTitle = nullptr;
    host::Image *imgIcon = nullptr;
    host::Text *txtMul = nullptr;
    host::Button *button = nullptr;
    host::Text *txtCost = nullptr;
    ShopItemInfo *info = nullptr;

protected:
    // Buys the item; false (with the diamond message where it applies) when it cannot be bought.
    bool TryBuy();
};
