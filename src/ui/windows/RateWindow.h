#pragma once
// RateWindow: the one-time rating question. Yes hands over to the platform's
// rating flow, no just closes.
#include "ui/BaseWindowWrapper.h"

namespace host {
class Button;
}

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr const char *CLASS_NAME = "RateWindow";

    void OnYesClick();
    void OnNoClick();

    host::Button *btnYes = nullptr;
    host::Button *btnNo = nullptr;

    void InitCtrl() override;
    std::span<const WindowWire<RateWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;
};
