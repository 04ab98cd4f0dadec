#pragma once
// CEOPanelProxy: the CEO column of the top panel. Its first row is the button
// that opens the CEO list; below it one row per hired CEO, cloned from the
// template row "Ceo00 (1)" and reused. The column's height follows the rows.
#include "framework/MsgArgs.h"
#include "ui/ChildControl.h"
#include "ui/WindowWiring.h"

#include <memory>
#include <span>
#include <vector>

namespace host {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
} // namespace host
class CEOPanelBtnView;

class CEOPanelProxy {
public:
    explicit CEOPanelProxy(host::GameObject *itemGO);
    ~CEOPanelProxy();

    // Activation with the top panel
    void SetData();
    void ClearData();
    // Rebuilds the rows from the hired CEOs, in the CEO list's order.
    void RefreshList();
    // The children the column binds, relative to its object.
    static std::span<const ChildControl> ChildControls();
    std::span<const WindowWire<CEOPanelProxy>> Wires() const;

    host::GameObject *ItemGO = nullptr;
    host::RectTransform *rectTr = nullptr;
    host::Button *btnCEO = nullptr;
    host::GameObject *ceoBtnPrefab = nullptr;
    std::vector<std::unique_ptr<CEOPanelBtnView>> viewList;
    int ceoCount = 0;
    host::GridLayoutGroup *gridLayout = nullptr;

private:
    void OnCEOUpgrade(const MsgArgs &);
    void OnCEOClick();
    WindowWiring m_wiring;
};
