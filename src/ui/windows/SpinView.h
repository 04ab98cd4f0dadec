#pragma once
// SpinView: one slice of the wheel: its prize icon and amount, turned to its
// place on the wheel.
#include "ui/ChildPath.h"

#include <span>

namespace host {
class GameObject;
class Image;
class Text;
} // namespace host
class SpinInfo;

class SpinView {
public:
    explicit SpinView(host::GameObject *slice);

    void SetData(const SpinInfo *info, float angle);
    void Clear();

    static std::span<const ChildControl> Controls();

    host::GameObject *ItemGO;
    host::Image *imgIcon = nullptr;
    host::Text *txtCount = nullptr;
    const SpinInfo *spinInfo = nullptr;
    float angle = 0;
};
