#pragma once
// FloorUI: a built floor's overlay (the floor model's "road/productLineUI", a
// world-space canvas): level with the prestige medal, income per second, the
// level-band stars and progress, and the upgrade button, or at the top level
// the prestige button. One per floor view, kept for life.
#include "ui/ChildPath.h"

#include <span>
#include <string_view>
#include <vector>

namespace host {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace host
class FloorInfo;
class FloorView;

class FloorUI {
public:
    static constexpr std::string_view COLOR_UNLOCK = "#58C3FFFF";
    static constexpr std::string_view COLOR_LOCK = "#0080C8FF";

    // Child paths under the overlay root (the contract of a floor model's "road/productLineUI").
    static constexpr ChildPath<host::Image> IMG_BTN{"btnUpgrade"};
    static constexpr ChildPath<host::Image> FILL_BG{"fillBg"};
    static constexpr ChildPath<host::Image> IMG_FILL{"fillBg/fill"};
    static constexpr ChildPath<host::Image> IMG_MEDAL{"level/IconMedal"};
    static constexpr ChildPath<host::Text> TXT_COST{"btnUpgrade/Text"};
    static constexpr ChildPath<host::Text> TXT_LEVEL{"level"};
    static constexpr ChildPath<host::Text> TXT_INCOME{"TextEfficiency"};
    static constexpr ChildPath<> STARS{"stars"};
    static constexpr ChildPath<host::ParticleSystem> PS_COIN{"btnUpgrade/upgradeFX"};
    static constexpr ChildPath<host::Button> BTN_RESET{"btnReset"};
    static constexpr ChildPath<host::Button> BTN_UPGRADE{"btnUpgrade"};
    static std::span<const ChildControl> ChildControls();

    // Binds the children of the overlay root and wires its buttons.
    explicit FloorUI(host::GameObject *root);
    FloorUI(const FloorUI &) = delete;
    FloorUI &operator=(const FloorUI &) = delete;

    // Showing: the view passes itself and its floor ("FloorInfo is null!" without one).
    void SetData(FloorView *view, FloorInfo *floorInfo);
    // Texts, colour, stars, progress, upgrade or prestige, medal (only with a floor).
    void Refresh();
    // Forgets view and floor, hides.
    void ClearData();

    // Button actions (the buttons call these)
    void OnUpgradeClick();
    void OnResetClick();

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    ::FloorView *FloorView = nullptr;
    ::FloorInfo *FloorInfo = nullptr;
    host::Image *imgBtn = nullptr;
    host::Image *fillBG = nullptr;
    host::Image *imgFill = nullptr;
    host::Image *imgMedal = nullptr;
    host::Text *txtCost = nullptr;
    host::Text *txtLevel = nullptr;
    host::Text *txtIncome = nullptr;
    host::Transform *startsTR = nullptr;
    host::ParticleSystem *psCoin = nullptr;
    host::Button *btnReset = nullptr;
    host::Button *btnUpgrade = nullptr;
    std::vector<host::Transform *> starList; // the "on" child of each star, in order

private:
    void RefreshButtons();
};
