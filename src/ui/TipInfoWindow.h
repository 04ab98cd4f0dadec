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

    void InitCtrl() override {
        host::GameObject *go = this->GetGameObject();
        btnClose = Util::GetChildControl<host::Button>(go, "Root/BG/btnClose");
        btnOK = Util::GetChildControl<host::Button>(go, "Root/BG/btnOK");
        txtTitle = Util::GetChildControl<host::Text>(go, "Root/BG/title");
        txtBtn = Util::GetChildControl<host::Text>(go, "Root/BG/btnOK/Text");
        imgIcon = Util::GetChildControl<host::Image>(go, "Root/BG/icon");
    }
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override {
        BaseWindowWrapper<T>::OnPreClose();
        if (tipInfo != nullptr) {
            tipInfo->Recycle();
            tipInfo = nullptr;
        }
    }
    void InitMsg() override {
        if (btnClose != nullptr) {
            m_closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
        }
        if (btnOK != nullptr) {
            m_okListener = btnOK->onClick.AddListener([this] { OnOKClick(); });
        }
    }
    void ClearMsg() override {
        if (btnClose != nullptr) {
            btnClose->onClick.RemoveListener(m_closeListener);
        }
        if (btnOK != nullptr) {
            btnOK->onClick.RemoveListener(m_okListener);
        }
    }

protected:
    TipInfoWindow() = default;
    TipInfoWindow(const TipInfoWindow &) = default;

private:
    int m_closeListener = 0;
    int m_okListener = 0;
};
