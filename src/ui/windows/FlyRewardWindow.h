#pragma once
// FlyRewardWindow: the bonus the flying box offered (free cash, a five-minute
// speed-up or ten minutes of automatic collection), granted after a rewarded
// ad. Closing it forfeits the bonus.
#include "ui/BaseWindowWrapper.h"
#include "ui/panels/FlyRewardType.h"

namespace host {
class Button;
class Image;
class Text;
class Transform;
} // namespace host

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    static constexpr const char *CLASS_NAME = "FlyRewardWindow";
    // Seconds of the panel's scale-in after the window's own open animation.
    static constexpr float BG_SCALE_TIME = 0.3f;

    // Fills the window for the bonus and opens it.
    void OpenWindow(FlyRewardType type, double rewardCount);

    double reward = 0;
    host::Transform *bg = nullptr;
    host::Button *btnClose = nullptr;
    host::Text *txtTitle = nullptr;
    host::Image *imgIcon = nullptr;
    host::Text *txtDesc = nullptr;
    host::Text *txtReward = nullptr;
    host::Button *btnCollect = nullptr;
    host::Button *btnBoost = nullptr;
    host::Button *btnAutoCollect = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    std::span<const WindowWire<FlyRewardWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnAdClick();
    void GrantReward();
};
