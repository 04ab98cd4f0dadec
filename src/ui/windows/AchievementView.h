#pragma once
// AchievementView: one recycled row of the achievements list: the reward
// line (the world's animal and profit factor), the goal, progress, the
// claimed mark and the claim button with its greyed cover.
#include "refdata/RefEnums.h"
#include "ui/ChildPath.h"

#include <span>
#include <string>

namespace host {
class Button;
class GameObject;
class Image;
class Text;
} // namespace host
class AchievementData;
class AchievementWindow;
class LogOnce;

class AchievementView {
public:
    AchievementView(host::GameObject *row, AchievementWindow *window, LogOnce &log);

    void SetData(AchievementData *data);
    void Refresh();
    void OnGetClick();
    // "Reward: Chicken profit X1.5"
    std::string RewardText() const;
    bool CanClaim() const;

    static std::span<const ChildControl> Controls();

    host::GameObject *ItemGO;
    host::Text *txtReward = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtFill = nullptr;
    host::Image *imgFill = nullptr;
    host::GameObject *imgComplete = nullptr;
    host::Button *btnComplete = nullptr;
    host::GameObject *unActive = nullptr;
    AchievementData *data = nullptr;
    int achievementID = 0;
    FactoryType factoryType = FactoryType::Chicken;

private:
    void RefreshStatic();
    AchievementWindow *m_window;
    LogOnce &m_log;
};
