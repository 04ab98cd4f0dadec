#pragma once
// ResetFloorWindow: a floor's prestige offer. Shows the current and the next
// stage with the profit gain of the next one and its rank badge, and raises
// the stage after a rewarded ad.
#include "ui/BaseWindowWrapper.h"

#include <string>

namespace host {
class Button;
class Image;
class Text;
} // namespace host
class FloorInfo;

class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow> {
public:
    static constexpr const char *CLASS_NAME = "ResetFloorWindow";

    // Shows the floor (the overlay opens the window first, then calls this).
    void SetData(FloorInfo *info);
    // "Profit + {0}" text of a gain factor: (factor - 1) as a whole percentage.
    static std::string ProfitText(double factor);

    host::Text *txtCurStage = nullptr;
    host::Text *txtNextStage = nullptr;
    host::Text *txtProfit = nullptr;
    host::Image *imgIcon = nullptr;
    host::Button *btnClose = nullptr;
    host::Button *btnReset = nullptr;
    FloorInfo *floorInfo = nullptr;

    void InitCtrl() override;
    std::span<const WindowWire<ResetFloorWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void Refresh();
    void OnResetClick();
};
