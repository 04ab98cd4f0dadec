#pragma once
// MissionView: one mission slot of the missions window: description, progress
// bar, diamond reward on the collect button and its greyed cover. A collected
// slot's background slides out to the right; the refilled slot slides in from
// the left the next time the row is bound.
#include "host/ui/Tween.h"
#include "ui/ButtonClicks.h"
#include "ui/ChildPath.h"

#include <functional>
#include <span>

namespace host {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace host
class MissionInfo;

class MissionView {
public:
    static constexpr float offsetBgX = 750.0f;
    static constexpr float SLIDE_TIME = 0.5f;

    explicit MissionView(host::GameObject *row);

    void SetData(MissionInfo *info);
    void Refresh();
    // Hides the row and drops its collect handler.
    void Clear();
    void OnCompleteClick();
    // Slides the background out; `done` runs at the end.
    void SlideOut(std::function<void()> done);
    bool Sliding() const { return tweener.IsActive(); }

    static std::span<const ChildControl> Controls();

    host::GameObject *ItemGO;
    host::Transform *bg = nullptr;
    host::Text *txtDesc = nullptr;
    host::Image *imgFill = nullptr;
    host::Text *txtReward = nullptr;
    host::GameObject *imgBtnLock = nullptr;
    host::Button *btnComplete = nullptr;
    MissionInfo *missionInfo = nullptr;
    host::Tween tweener;
    bool refreshX = false;

private:
    void PlaceBg(float x);
    ButtonClicks m_collectClick;
};
