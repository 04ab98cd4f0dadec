#pragma once
// TipBtnView: one row of the tip column, the button of a tip the tip system
// announced. A tap opens the tip's window and frees the row for the next tip.
#include "ui/ChildControl.h"

#include <span>
namespace host {
class Button;
class GameObject;
class Image;
} // namespace host
class TipInfo;
class TipPanelProxy;

class TipBtnView {
public:
    // Binds the row's children and wires its click once.
    TipBtnView(host::GameObject *row, TipPanelProxy *owner);
    // The children a row binds, relative to the row (for the template contract test).
    static std::span<const ChildControl> ChildControls();

    // Shows the tip at the end of the column.
    void Show(TipInfo *tip);

    host::GameObject *go = nullptr;
    TipInfo *tipInfo = nullptr;
    bool isShow = false;
    host::Button *btnTip = nullptr;
    host::Image *imgIcon = nullptr;
    int factoryID = 0;
    TipPanelProxy *tipPanel = nullptr;

private:
    void OnClick();
};
