#pragma once
// OfflineWindow: offered on return after an absence. The factories have
// already been paid their offline share; this window adds twice the full
// income of the absence for a rewarded ad, or three times for 50 diamonds.
// Closing it pays nothing more.
#include "ui/BaseWindowWrapper.h"

#include <cstdint>

namespace host {
class Button;
class Text;
} // namespace host

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr const char *CLASS_NAME = "OfflineWindow";
    // Coin icons that fly to the cash counter with a payment.
    static constexpr int FLY_COIN_COUNT = 20;

    // Computes the amount for `offlineTime` seconds away and opens the window
    // when there is something to pay.
    void OpenWindow(int64_t offlineTime);

    host::Button *btnClose = nullptr;
    host::Text *txtCount = nullptr;
    host::Button *btnAD = nullptr;
    host::Button *btnDiamond = nullptr;
    host::Text *txtCost = nullptr;
    int diamondCost = 50;
    double reward = 0;

    // The template may set another diamond price.
    void ReadFields(host::TemplateFields &fields) override;
    void InitCtrl() override;
    std::span<const WindowWire<OfflineWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnAdClick();
    void OnDiamondClick();
    void Collect(int mul);
};
