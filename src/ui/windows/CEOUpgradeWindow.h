#pragma once
// CEOUpgradeWindow: one hired CEO in detail (name, picture, description,
// skills) with its level button; at the top level the price reads "Max" and
// the button is gone.
#include "ui/BaseWindowWrapper.h"

namespace host {
class Button;
class GameObject;
class Image;
class Text;
} // namespace host
class CEOInfo;

class CEOUpgradeWindow : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
    static constexpr const char *CLASS_NAME = "CEOUpgradeWindow";

    // Shows `info` and opens the window.
    void OpenWindow(CEOInfo *info);
    void SetData(CEOInfo *info);
    void Refresh();
    void OnUpgradeClick();

    host::Button *btnClose = nullptr;
    host::Text *txtTitle = nullptr;
    host::Image *imgIcon = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtSkillDesc = nullptr;
    host::Button *btnHire = nullptr;
    host::Text *txtCost = nullptr;
    host::GameObject *imgMax = nullptr;
    CEOInfo *ceoInfo = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<CEOUpgradeWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnCloseClick();
};
