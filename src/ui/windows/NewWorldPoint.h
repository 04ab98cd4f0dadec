#pragma once
// NewWorldPoint: one point of the new-world window, a factory that must be
// completed; its mark shows when it is.
namespace host {
class GameObject;
class Image;
} // namespace host

class NewWorldPoint {
public:
    explicit NewWorldPoint(host::GameObject *itemGO);

    // Shows the point, marked when `achieve`; Clear hides it.
    void Show(bool achieve);
    void Clear();

    host::GameObject *ItemGO = nullptr;
    host::Image *imgYes = nullptr;
};
