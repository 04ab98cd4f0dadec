#pragma once
// TipInfoWindow<T>: the base of the tip windows (gift, guide, news). Finds its
// close and OK buttons, title, button text and icon; shows the tip stored in
// tipInfo by the subclass's opening call, and recycles it when closing.
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/TipInfo.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ChildPath.h"

template <class T> class TipInfoWindow : public BaseWindowWrapper<T> {
public:
    // Tip hooks (empty by default)
    virtual void OnCloseClick() {}
    virtual void OnOKClick() {}
    virtual void Refresh() {}

    host::Button *btnClose = nullptr;
    host::Button *btnOK = nullptr;
    host::Text *txtTitle = nullptr;
    host::Text *txtBtn = nullptr;
    host::Image *imgIcon = nullptr;
    TipInfo *tipInfo = nullptr;

    static constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
    static constexpr ChildPath<host::Button> BTN_OK{"Root/BG/btnOK"};
    static constexpr ChildPath<host::Text> TXT_TITLE{"Root/BG/title"};
    static constexpr ChildPath<host::Text> TXT_BTN{"Root/BG/btnOK/Text"};
    static constexpr ChildPath<host::Image> IMG_ICON{"Root/BG/icon"};

    void InitCtrl() override {
        host::GameObject *go = this->GetGameObject();
        btnClose = BTN_CLOSE.Bind(go);
        btnOK = BTN_OK.Bind(go);
        txtTitle = TXT_TITLE.Bind(go);
        txtBtn = TXT_BTN.Bind(go);
        imgIcon = IMG_ICON.Bind(go);
    }
    // A subclass with children of its own lists these first.
    std::span<const ChildControl> ChildControls() const override {
        static const ChildControl controls[] = {BTN_CLOSE, BTN_OK, TXT_TITLE, TXT_BTN, IMG_ICON};
        return controls;
    }
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override {
        BaseWindowWrapper<T>::OnPreClose();
        if (tipInfo != nullptr) {
            tipInfo->Recycle();
            tipInfo = nullptr;
        }
    }

protected:
    // The close and OK buttons, then the subclass's own table (if it has one).
    void WireTable(WindowWiring &wiring) override {
        static constexpr WindowWire<TipInfoWindow> wires[] = {
            {BTN_CLOSE, &TipInfoWindow::OnCloseClick},
            {BTN_OK, &TipInfoWindow::OnOKClick},
        };
        wiring.Wire(this, this->GetGameObject(), std::span<const WindowWire<TipInfoWindow>>(wires));
        BaseWindowWrapper<T>::WireTable(wiring);
    }

    TipInfoWindow() = default;
    TipInfoWindow(const TipInfoWindow &) = default;
};
