#pragma once
// FlyRewardProxy: the flying bonus box of the main screen. When the boost
// manager offers a bonus the box flies in, drifts between three points on
// Catmull-Rom paths (alternating sides), and after 30 s flies off again; a tap
// opens the bonus window. It tells the boost manager (HideFlyReward) whenever
// it goes, so the next offer's wait starts.
#include "framework/MsgArgs.h"
#include "host/Routine.h"
#include "host/ui/Tween.h"
#include "ui/ChildControl.h"
#include "ui/WindowWiring.h"
#include "ui/panels/FlyRewardType.h"

#include <array>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace host {
class Button;
class GameObject;
class Transform;
} // namespace host

class FlyRewardProxy {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    // Seconds of the entry and of the exit.
    static constexpr float ENTER_TIME = 2.0f;

    explicit FlyRewardProxy(host::GameObject *itemGO);
    ~FlyRewardProxy();

    // Activation with the main screen; a box on screen when it closes just disappears.
    void OnOpen();
    void OnClose();
    // Per-frame step: the 30-s timeout.
    void Update();
    // `number` points from `start` (raised by a fifth) to `end`, wobbling slightly in height.
    static std::vector<glm::vec3> GetMovePath(const glm::vec3 &start, const glm::vec3 &end, int number);
    // The children the box binds, relative to its object.
    static std::span<const ChildControl> ChildControls();
    std::span<const WindowWire<FlyRewardProxy>> Wires() const;

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    int dir = 1;
    float startTime = 0;
    host::Button *btnReward = nullptr;
    glm::vec3 spawnPos{4.0f, 0.0f, 99.0f};
    glm::vec3 repePos{2.0f, 3.0f, 99.0f};
    glm::vec3 offsetPos{0.0f, -1.0f, 0.0f};
    host::Tween moveTW;
    host::Tween repeTW;
    bool isRecycle = false;
    host::RoutineHandle coDelay;
    double reward = 0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<host::Transform *> rewardModelList;
    std::array<glm::vec3, 3> posList{glm::vec3{2.0f, 3.0f, 99.0f}, glm::vec3{0.0f, 0.0f, 100.0f},
                                     glm::vec3{2.0f, -3.0f, 99.0f}};

private:
    void OnShowFlyReward(const MsgArgs &);
    void Show();
    void Reset();
    void ChooseReward();
    void RepeMove();
    void RandomPos();
    void StopAnim();
    void RecycleMove();
    void Hide();
    void OnRewardClick();
    host::Routine NextMove();
    void SetShown(bool on);

    WindowWiring m_wiring;
};
