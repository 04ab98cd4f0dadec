#pragma once
// NewFloorWindow: shown when a newly built floor has finished its reveal. It
// shows the floor's animal (one model per product kind, made once and reused)
// on the UI layer; OK may play an interstitial.
#include "ui/BaseWindowWrapper.h"

#include <vector>

namespace host {
class Animator;
class Button;
class Transform;
} // namespace host
class FloorInfo;

class NewFloorWindow : public BaseWindowWrapper<NewFloorWindow> {
public:
    static constexpr const char *CLASS_NAME = "NewFloorWindow";

    // Chooses and places the animal of the floor (the view manager opens the window first).
    void SetData(FloorInfo *info);

    host::Transform *animalModelParent = nullptr;
    host::Button *btnOK = nullptr;
    host::Animator *anim = nullptr;
    std::vector<host::Transform *> chickenList;
    FloorInfo *floorInfo = nullptr;
    int FloorID = 0;

    void InitCtrl() override;
    void OnOpen() override;
    std::span<const WindowWire<NewFloorWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    host::Transform *MakeModel(const std::string &modelName);
    void OnOKClick();
};
