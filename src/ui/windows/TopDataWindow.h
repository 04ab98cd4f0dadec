#pragma once
// TopDataWindow: the top bar. Cash, diamonds and the income per second; the
// shop button coloured by the boost state; a close button for the window that
// asked for one (the shop); the settings button; reward icons that fly to
// their counter.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace host {
class Button;
class Image;
class Shadow;
class Text;
} // namespace host

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    static constexpr const char *CLASS_NAME = "TopDataWindow";

    host::Text *txtCurrency = nullptr;
    host::Text *txtDiamond = nullptr;
    host::Image *imgCoin = nullptr;
    host::Image *imgDiamond = nullptr;
    host::Button *btnAddMoney = nullptr;
    host::Button *btnAddDiamond = nullptr;
    host::Button *btnClose = nullptr;
    std::string closeWindowName;
    host::Text *txtIncome = nullptr;
    host::Button *btnShop = nullptr;
    host::Button *btnSetting = nullptr;
    std::string OnBoost = "#27DA1D";
    std::string OnBoostShadow = "#05650A";
    std::string OnUnBoost = "#8C8C8C";
    std::string OnUnBosstShadow = "#353535";

    // Refreshes the three counters.
    void RefreshCurrency();
    // Flies `count` icons from `start` (world space) to the target.
    void ShowFlyEffect(const glm::vec3 &start, const glm::vec3 &target, int count, std::string_view icon);

    // The template may set its own four colours.
    void ReadFields(host::TemplateFields &fields) override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<TopDataWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnCurrencyChange(const MsgArgs &args);
    void OnShowTopClose(const MsgArgs &args);
    void OnShowFlyCoin(const MsgArgs &args);
    void OnFreshIncome(const MsgArgs &args);
    void OnBoostOnMsg(const MsgArgs &args);
    void OnShopClick();
    void OnSettingClick();
    void OnCloseClick();
};
