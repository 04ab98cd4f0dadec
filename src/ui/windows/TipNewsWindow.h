#pragma once
// TipNewsWindow: a news tip's headline and text; OK and close both close it.
#include "ui/TipInfoWindow.h"

class TipNewsInfo;

class TipNewsWindow : public TipInfoWindow<TipNewsWindow> {
public:
    static constexpr const char *CLASS_NAME = "TipNewsWindow";

    // Shows the news tip and opens; logs and stays shut for anything else.
    void OpenWindow(TipInfo *tip);

    TipNewsInfo *tipNewsInfo = nullptr;
    host::Text *txtNewsTitle = nullptr;
    host::Text *txtNewsDesc = nullptr;

    void InitCtrl() override;
    void Refresh() override;
    void OnOKClick() override { CloseWindow(); }
    void OnCloseClick() override { CloseWindow(); }
    std::span<const ChildControl> ChildControls() const override;
};
