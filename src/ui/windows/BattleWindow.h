#pragma once
// BattleWindow: the window of the battle state, which the game never enters.
// It finds its label and two buttons; the first button does nothing.
#include "ui/BaseWindowWrapper.h"

namespace host {
class Button;
class Text;
} // namespace host

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    static constexpr const char *CLASS_NAME = "BattleWindow";

    host::Text *txtInfo = nullptr;
    host::Button *btnFirst = nullptr;
    host::Button *btnSecond = nullptr;

    void InitCtrl() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<BattleWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnFirstClick() {}
};
