#pragma once
// FactoryUI: the next-floor overlay on a factory model (its child "FactoryUI",
// a world-space canvas). It marks the first floor not yet built: the build
// price button, and while the construction countdown runs the remaining time
// with a diamond skip and an advert skip. One per factory view, kept for life.
#include "ui/ChildPath.h"

#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace host {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace host
class FactoryInfo;
class FactoryView;
class FloorInfo;

class FactoryUI {
public:
    // Child paths under the overlay root (the contract of the factory model's "FactoryUI").
    static constexpr ChildPath<host::Text> TXT_TIME{"TimeLock/BuildingPermitPending/TextTime"};
    static constexpr ChildPath<host::Text> TXT_COST{"Lock/btnUpgrade/Text"};
    static constexpr ChildPath<host::Text> TXT_SKIP_COST{"TimeLock/BuildingPermitPending/btnDiamond/Text"};
    static constexpr ChildPath<host::Text> TXT_BUILDING_COST{"TimeLock/BuildingPermit/btnUpgrade/Text"};
    static constexpr ChildPath<host::Button> BTN_UNLOCK{"Lock/btnUpgrade"};
    static constexpr ChildPath<> LOCK{"Lock"};
    static constexpr ChildPath<> TIME_LOCK{"TimeLock"};
    static constexpr ChildPath<> BUILDING_PERMIT{"TimeLock/BuildingPermit"};
    static constexpr ChildPath<> BUILDING_PERMIT_PENDING{"TimeLock/BuildingPermitPending"};
    static constexpr ChildPath<host::Button> BTN_AD{"TimeLock/BuildingPermitPending/btnSkip"};
    static constexpr ChildPath<host::Button> BTN_SKIP{"TimeLock/BuildingPermitPending/btnDiamond"};
    static constexpr ChildPath<host::Button> BTN_BUILDING{"TimeLock/BuildingPermit/btnUpgrade"};
    static std::span<const ChildControl> ChildControls();

    // Binds the children of the overlay root and wires its buttons.
    explicit FactoryUI(host::GameObject *root);
    FactoryUI(const FactoryUI &) = delete;
    FactoryUI &operator=(const FactoryUI &) = delete;

    // Showing: the view passes itself and the factory it shows.
    void SetData(FactoryView *view, FactoryInfo *factoryInfo);
    void RefreshUI();
    // The countdown part alone (once a second while a floor is being built).
    void RefreshUnlock();
    void ClearData();

    // Where the widgets of floor slot k (0-9) stand in the canvas.
    static glm::vec3 SlotPosition(int k);
    // Remaining countdown as "h:mm:ss" (hours not padded, days counted as hours).
    static std::string FormatCountdown(double seconds);

    // Button actions (the buttons call these)
    void OnUnlockClick();
    void OnBuildingUnlockClick();
    void OnSkipClick();
    void OnADClick();

    ::FactoryView *FactoryView = nullptr;
    ::FactoryInfo *FactoryInfo = nullptr;
    ::FloorInfo *FloorInfo = nullptr; // the next floor to build
    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    host::Text *txtTime = nullptr;
    host::Text *txtCost = nullptr;
    host::Text *txtSkipCost = nullptr;
    host::Text *txtBuildingCost = nullptr;
    host::Button *btnUnlock = nullptr;
    host::Transform *Lock = nullptr;
    host::Transform *TimeLock = nullptr;
    host::Transform *BuildingPermit = nullptr;
    host::Transform *BuildingPermitPending = nullptr;
    host::Button *btnAD = nullptr;
    host::Button *btnSkip = nullptr;
    host::Button *btnBuilding = nullptr;

private:
    static host::Transform *TransOf(host::GameObject *o);
    std::string CostText() const;
};
