#pragma once
// AchievementWindow: the achievements of this world and the later ones in a
// recycling list; a reached one is claimed from its row, then a reward panel
// tells the profit gained and its OK may show an interstitial.
#include "ui/BaseWindowWrapper.h"
#include "ui/CellViews.h"
#include "ui/LogOnce.h"
#include "ui/windows/AchievementView.h"

#include <string>
#include <vector>

namespace host {
class Button;
class GameObject;
class RecycleList;
class ScrollRect;
class Text;
} // namespace host
class AchievementData;

class AchievementWindow : public BaseWindowWrapper<AchievementWindow> {
public:
    static constexpr const char *CLASS_NAME = "AchievementWindow";

    // The reward panel with its line.
    void ShowReward(const std::string &tip);
    void OnOKClick();

    host::Button *btnClose = nullptr;
    host::GameObject *viewPrefab = nullptr;
    host::RecycleList *list = nullptr;
    host::ScrollRect *SR = nullptr;
    std::vector<AchievementData *> dataList;
    host::GameObject *completePanel = nullptr;
    host::Text *txtTip = nullptr;
    host::Button *btnOK = nullptr;
    CellViews<AchievementView> viewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<AchievementWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

    AchievementWindow() = default;
    AchievementWindow(const AchievementWindow &other) : BaseWindowWrapper(other) {}

private:
    void OnFill(host::GameObject *cell, int index);
    void OnCloseClick();
    LogOnce m_log;
    bool m_scrollPending = false;
};
