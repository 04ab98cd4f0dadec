#pragma once
// CEOPanelBtnView: one row of the CEO column, a hired CEO's portrait; a tap
// opens that CEO's upgrade window.
#include "ui/ChildControl.h"

#include <span>
namespace host {
class Button;
class GameObject;
class Image;
} // namespace host
class CEOInfo;

class CEOPanelBtnView {
public:
    // Binds the row's children and wires its click once.
    explicit CEOPanelBtnView(host::GameObject *itemGO);
    // The children a row binds, relative to the row (for the template contract test).
    static std::span<const ChildControl> ChildControls();

    // Shows the CEO's portrait; Clear hides the row.
    void SetData(CEOInfo *ceo);
    void Clear();

    host::GameObject *ItemGO = nullptr;
    host::Button *btnClick = nullptr;
    host::Image *imgIcon = nullptr;
    CEOInfo *info = nullptr;

private:
    void OnClick();
};
