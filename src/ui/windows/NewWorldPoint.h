#pragma once
// NewWorldPoint: one point of the new-world window, a factory that must be
// completed; its mark shows when it is.
#include "ui/ChildControl.h"

#include <span>
namespace host {
class GameObject;
class Image;
} // namespace host

class NewWorldPoint {
public:
    explicit NewWorldPoint(host::GameObject *itemGO);
    // The children a row binds, relative to the row (for the template contract test).
    static std::span<const ChildControl> ChildControls();

    // Shows the point, marked when `achieve`; Clear hides it.
    void Show(bool achieve);
    void Clear();

    host::GameObject *ItemGO = nullptr;
    host::Image *imgYes = nullptr;
};
