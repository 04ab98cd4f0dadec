#pragma once
// TopPanelProxy: the main screen's top panel. The spin-wheel button, a hint
// button that glides the camera to a floor that can be built, and the left
// column with three lists: hired CEOs, tip buttons and the bonus timers.
// Hidden as a whole until the player has income; the portal view hides it.
#include "framework/MsgArgs.h"
#include "ui/ChildControl.h"
#include "ui/WindowWiring.h"

#include <memory>
#include <span>

namespace host {
class Button;
class GameObject;
class Transform;
} // namespace host
class CEOPanelProxy;
class TipPanelProxy;
class TimePanelProxy;

class TopPanelProxy {
public:
    explicit TopPanelProxy(host::GameObject *itemGO);
    ~TopPanelProxy();

    // Activation with the main screen (lists, listeners and clicks)
    void OnOpen();
    void OnClose();
    // Shows or hides the whole panel.
    void ShowBtn(bool isShow);
    // Per-frame step while the main screen is shown.
    void Update(float deltaTime);
    // The children the panel binds, relative to its object (for the template contract test).
    static std::span<const ChildControl> ChildControls();
    // The clicks and messages the panel wires while the main screen is open, in order.
    std::span<const WindowWire<TopPanelProxy>> Wires() const;

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    host::Button *btnSpin = nullptr;
    host::Button *btnNewFloor = nullptr;
    std::unique_ptr<CEOPanelProxy> ceoPanelProxy;
    std::unique_ptr<TipPanelProxy> tipPanelProxy;
    std::unique_ptr<TimePanelProxy> timePanelProxy;

private:
    void RefreshNewFloorTip();
    void OnNewFloorChange(const MsgArgs &);
    void OnShowTopPanel(const MsgArgs &);
    void OnHideTopPanel(const MsgArgs &);
    void OnSpinClick();
    void OnNewFloorClick();

    WindowWiring m_wiring;
};
