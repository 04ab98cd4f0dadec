#pragma once
// UIRootTwoD: the root of the 2D interface, one per process, with the four
// layer canvases windows are parented into (Normal, Modal, Tips, System,
// drawn in that order). Made from the template "ui/Prefab/UIRootTwoD".
#include "host/scene/Component.h"
#include "ui/WindowTypes.h"

#include <string>

namespace host {
class GameObject;
class Transform;
} // namespace host

class UIRootTwoD : public host::ComponentOf<UIRootTwoD> {
public:
    ~UIRootTwoD() override;
    const char *TypeName() const override { return "UIRootTwoD"; }

    // The live root, or null before Create.
    static UIRootTwoD *Instance();
    // Makes the root from its template when there is none yet.
    static UIRootTwoD *Create();

    // Parents a window under the canvas of its layer (local values kept).
    void SortWindow(host::Transform *winTransform, WindowType winType);

    // The four canvases, resolved from the child paths below when the root wakes.
    host::GameObject *normalCanvas = nullptr;
    host::GameObject *modalCanvas = nullptr;
    host::GameObject *tipCanvas = nullptr;
    host::GameObject *systemCanvas = nullptr;
    std::string normalPath = "Normal";
    std::string modalPath = "Modal";
    std::string tipPath = "Tips";
    std::string systemPath = "System";

protected:
    void Awake() override;
};
