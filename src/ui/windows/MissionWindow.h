#pragma once
// MissionWindow: the three mission slots with progress and a collect button.
// A collected slot slides out and its successor slides in; the list does not
// redraw and the close button does nothing while a slide-out runs.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/windows/MissionView.h"

#include <memory>
#include <vector>

namespace host {
class Button;
class GameObject;
} // namespace host

class MissionWindow : public BaseWindowWrapper<MissionWindow> {
public:
    static constexpr const char *CLASS_NAME = "MissionWindow";

    void RefreshList();

    bool inAnim = false;
    host::Button *btnClose = nullptr;
    host::GameObject *viewPrefab = nullptr;
    std::vector<std::unique_ptr<MissionView>> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<MissionWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

    MissionWindow() = default;
    MissionWindow(const MissionWindow &other) : BaseWindowWrapper(other) {}

private:
    void OnMissionValueChange(const MsgArgs &args);
    void OnMissionComplete(const MsgArgs &args);
    void OnCloseClick();
};
