#pragma once
// MsgTipWindow: the short toast ("Not much cash"). Shows for closeTime seconds
// of game time, then plays its close animation for 0.5 s and closes. A second
// message while it shows only replaces the text; its close button ends the
// wait early.
#include "host/Routine.h"
#include "ui/BaseWindowWrapper.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Animator;
class Button;
class Text;
} // namespace host

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    static constexpr const char *CLASS_NAME = "MsgTipWindow";

    // Sets the text to `titleStr` formatted with `objs` ("{0}" style), then opens the toast.
    void ShowTip(std::string_view titleStr, const std::vector<std::string> &objs = {});

    host::Text *txtTitle = nullptr;
    host::Animator *m_anim = nullptr;
    host::Button *btnClose = nullptr;
    float curTime = 0;
    float closeTime = 1.5f;
    host::RoutineHandle coDelay;

    void ReadFields(host::TemplateFields &fields) override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<MsgTipWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

private:
    host::Routine CloseDelay();
    void RewindAnim();
    void OnCloseClick();
};
