#pragma once
// TipGiftWindow: a random cash gift. OK (shown 2 s after opening) takes the
// cash; the ad button takes ten times as much after a rewarded ad; close
// leaves it. Every opening draws a new amount.
#include "ui/TipInfoWindow.h"

class TipGiftInfo;

class TipGiftWindow : public TipInfoWindow<TipGiftWindow> {
public:
    static constexpr const char *CLASS_NAME = "TipGiftWindow";
    static constexpr float OK_DELAY = 2.0f;
    static constexpr int FLY_COINS = 10;

    // Shows the gift tip with a freshly drawn amount and opens; logs and stays shut for anything else.
    void OpenWindow(TipInfo *tip);
    void OnADClick();
    // Pays reward x m and closes.
    void Collect(float m);

    TipGiftInfo *tipGiftInfo = nullptr;
    host::Image *imgRewardIcon = nullptr;
    host::Image *imgCountIcon = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtRewardCount = nullptr;
    int factoryID = 0;
    double reward = 0;
    float adMul = 10;
    host::Button *btnAD = nullptr;
    host::Image *imgAD = nullptr;
    host::Text *txtAdMul = nullptr;
    host::Text *txtADReward = nullptr;
    // Real seconds until OK shows again.
    float coDelay = 0;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<TipGiftWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    void Refresh() override;
    void OnOKClick() override;
    void OnCloseClick() override { CloseWindow(); }
    std::span<const ChildControl> ChildControls() const override;
};
