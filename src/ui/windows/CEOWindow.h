#pragma once
// CEOWindow: every CEO with its level, skills and level button, and the
// random-hire button (free the first time, then 20 diamonds more each hire),
// shown while some CEO is still to be hired.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/windows/CEOView.h"

#include <memory>
#include <vector>

namespace host {
class Button;
class GameObject;
class Text;
} // namespace host

class CEOWindow : public BaseWindowWrapper<CEOWindow> {
public:
    static constexpr const char *CLASS_NAME = "CEOWindow";

    void RefreshList();
    void OnHireClick();

    host::Button *btnClose = nullptr;
    host::GameObject *hire = nullptr;
    host::Button *btnHire = nullptr;
    host::Text *txtHireCost = nullptr;
    host::GameObject *viewPrefab = nullptr;
    std::vector<std::unique_ptr<CEOView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<CEOWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

    CEOWindow() = default;
    CEOWindow(const CEOWindow &other) : BaseWindowWrapper(other) {}

private:
    void OnCEOUpgrade(const MsgArgs &args);
    void OnCloseClick();
};
