#pragma once
// ShopWindow: one scrolling page of time warps and boosts. It has no close
// button of its own: opening it asks the top bar to lend it one, so its
// template leaves the top bar uncovered.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/windows/BoostGroup.h"
#include "ui/windows/TimeWarpGroup.h"

#include <memory>

namespace host {
class GameObject;
}

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    static constexpr const char *CLASS_NAME = "ShopWindow";

    // Redraws both groups and fits the page to them.
    void RefreshList();

    host::GameObject *groupParent = nullptr;
    std::unique_ptr<TimeWarpGroup> timeWarpGroup;
    std::unique_ptr<BoostGroup> boostGroup;
    host::GameObject *timeWarpGO = nullptr;
    host::GameObject *boostGO = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    std::span<const WindowWire<ShopWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

    ShopWindow() = default;
    ShopWindow(const ShopWindow &other) : BaseWindowWrapper(other) {}

private:
    void OnItemChange(const MsgArgs &args);
};
