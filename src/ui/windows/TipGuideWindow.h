#pragma once
// TipGuideWindow: a guide tip: its text and picture, and a button that leads
// to the screen it speaks of ("GO" to research, the shop or the wheel) or
// just closes ("OK").
#include "refdata/RefEnums.h"
#include "ui/TipInfoWindow.h"

class TipGuideInfo;

class TipGuideWindow : public TipInfoWindow<TipGuideWindow> {
public:
    static constexpr const char *CLASS_NAME = "TipGuideWindow";

    // Shows the guide tip and opens; logs and stays shut for anything else.
    void OpenWindow(TipInfo *tip);
    // The window a guide of that kind leads to, or null.
    static const char *TargetWindow(TipGuideType type);

    TipGuideInfo *tipGuideInfo = nullptr;
    host::Text *txtDesc = nullptr;

    void InitCtrl() override;
    void Refresh() override;
    void OnOKClick() override;
    void OnCloseClick() override;
    std::span<const ChildControl> ChildControls() const override;
};
