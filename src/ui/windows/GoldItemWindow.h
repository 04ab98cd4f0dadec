#pragma once
// GoldItemWindow: a treasure chest found by a factory's animals, sold at once
// for cash (then an interstitial may show). Closing hands the tip back.
#include "ui/BaseWindowWrapper.h"

namespace host {
class Button;
class Image;
class Text;
} // namespace host
class TipGiftInfo;

class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
public:
    static constexpr const char *CLASS_NAME = "GoldItemWindow";
    static constexpr int FLY_COINS = 10;

    // Shows the chest of `factoryID` with a freshly drawn price and opens; logs and stays shut without a tip.
    void OpenWindow(TipGiftInfo *info, int factoryID);
    void Refresh();
    void OnSellClick();

    host::Button *btnSell = nullptr;
    host::Text *txtTitle = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtCount = nullptr;
    host::Image *imgIcon = nullptr;
    TipGiftInfo *tipGiftInfo = nullptr;
    int factoryID = 0;
    double reward = 0;

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override;
    std::span<const WindowWire<GoldItemWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;
};
