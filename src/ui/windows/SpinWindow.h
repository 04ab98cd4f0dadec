#pragma once
// SpinWindow: the lucky wheel. A spin costs a rewarded ad; the wheel then
// turns three extra turns in 3 s to the drawn slice and pays it. Spin and
// close taps are ignored while it turns; the wheel keeps its angle between
// openings.
#include "host/ui/Tween.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/LogOnce.h"
#include "ui/windows/SpinView.h"

#include <memory>
#include <vector>

namespace host {
class Button;
class GameObject;
} // namespace host

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr const char *CLASS_NAME = "SpinWindow";
    static constexpr float SPIN_TIME = 3.0f;
    static constexpr float EXTRA_TURNS_DEGREES = 1080.0f;
    static constexpr int FLY_COINS = 20;

    void OnSpinClick();
    void OnCloseClick();
    // Draws a slice and turns the wheel to it (after the ad).
    void Spin();
    bool Turning() const { return tweener.IsActive(); }

    host::Tween tweener;
    host::Button *btnSpin = nullptr;
    host::Button *btnClose = nullptr;
    host::GameObject *spinParent = nullptr;
    std::vector<std::unique_ptr<SpinView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<SpinWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

    SpinWindow() = default;
    SpinWindow(const SpinWindow &other) : BaseWindowWrapper(other) {}

private:
    void OnSpinEnd(int index);
    LogOnce m_log;
};
