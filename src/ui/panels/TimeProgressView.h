#pragma once
// TimeProgressView: one row of the bonus-timer list, the whole seconds left
// of the running automatic collection or speed-up.
#include "ui/ChildControl.h"

#include "ui/panels/FlyRewardType.h"
#include <span>

namespace host {
class GameObject;
class Image;
class Text;
} // namespace host

class TimeProgressView {
public:
    // Binds the row; hidden until its bonus starts.
    TimeProgressView(host::GameObject *itemGO, FlyRewardType type);
    // The children a row binds, relative to the row (for the template contract test).
    static std::span<const ChildControl> ChildControls();

    // Rewrites the seconds left.
    void Refresh();
    // Shows (the bonus started) or hides (it ended) the row.
    void Show(bool on);

    host::GameObject *ItemGO = nullptr;
    FlyRewardType FLyType = FlyRewardType::AutoCollect;
    bool IsShow = false;
    host::Image *imgIcon = nullptr;
    host::Text *txtTime = nullptr;
};
