/*
 * Flies a bonus box through one offer: Show checks that there is income, Reset sends the box in,
 * ChooseReward picks the bonus, and RepeMove makes a hop and starts the NextMove coroutine, which
 * calls it again. Update, called each frame, ends the offer when its time is up, and RecycleMove
 * flies the box out to Hide; a tap goes to Hide directly. Tweens and the coroutine call back into
 * this object, so StopAnim runs whenever the box is hidden or starts its exit.
 */
#include "ui/panels/FlyRewardProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/TweenRunner.h"
#include "ui/ChildPath.h"
#include "ui/windows/FlyRewardWindow.h"

#include <string_view>

namespace {
constexpr ChildPath<host::Button> BTN_REWARD{"Button"};
constexpr ChildPath<> FLY{"Button/fly"};
// Five minutes of the total income.
constexpr double COIN_REWARD_SECONDS = 300.0;

float GameSeconds() { return static_cast<float>(host::Services::Get().Time().Time()); }
} // namespace

std::span<const ChildControl> FlyRewardProxy::ChildControls() {
    static const ChildControl controls[] = {BTN_REWARD, FLY};
    return controls;
}

std::span<const WindowWire<FlyRewardProxy>> FlyRewardProxy::Wires() const {
    static constexpr WindowWire<FlyRewardProxy> wires[] = {
        {BTN_REWARD, &FlyRewardProxy::OnRewardClick},
        {SendType::ShowFlyReward, &FlyRewardProxy::OnShowFlyReward},
    };
    return wires;
}

FlyRewardProxy::FlyRewardProxy(host::GameObject *itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? &itemGO->GetTransform() : nullptr) {
    btnReward = BTN_REWARD.Bind(itemGO);
    if (host::GameObject *fly = FLY.Bind(itemGO)) {
        for (int i = 0; i < fly->ChildCount(); ++i) {
            rewardModelList.push_back(&fly->GetChild(i)->GetTransform());
        }
    }
    // Start, target and list points shift together, so repePos still equals posList[0] exactly,
    // now (2, 2, 99), and RandomPos can compare them.
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (glm::vec3 &p : posList) {
        p += offsetPos;
    }
    SetShown(false);
}

FlyRewardProxy::~FlyRewardProxy() = default;

void FlyRewardProxy::OnOpen() {
    SetShown(false);
    m_wiring.Wire(this, ItemGO, Wires());
}

void FlyRewardProxy::OnClose() {
    StopAnim();
    SetShown(false);
    m_wiring.Unwire();
}

void FlyRewardProxy::OnShowFlyReward(const MsgArgs &) { Show(); }

void FlyRewardProxy::Show() {
    if (FactoryMgr::Instance().FactorysPerSecondIncome() <= 0) {
        // Nothing worth offering; tell the boost manager anyway, or it would wait for
        // this box for the rest of the run and never offer another.
        Send::SendMsg(SendType::HideFlyReward);
        return;
    }
    Reset();
    ChooseReward();
}

void FlyRewardProxy::Reset() {
    RandomPos();
    isRecycle = false;
    Trans->SetPosition(spawnPos);
    dir = 1;
    // The 30 seconds count from here, entry flight included.
    startTime = GameSeconds();
    moveTW = host::TweenRunner::Main().Move(*Trans, repePos, ENTER_TIME);
    moveTW.SetEase(host::Ease::InOutQuad).OnComplete([this] { RepeMove(); });
}

void FlyRewardProxy::ChooseReward() {
    const FactoryMgr &mgr = FactoryMgr::Instance();
    FlyRewardType candidates[3];
    int n = 0;
    candidates[n++] = FlyRewardType::Coin;
    if (!mgr.BoostOpen()) {
        candidates[n++] = FlyRewardType::Boost;
    }
    if (!mgr.AutoCollect()) {
        candidates[n++] = FlyRewardType::AutoCollect;
    }
    // The upper bound is the last filled slot; with the boost open and auto-collect on, only Coin
    // is left to draw.
    curRewardType = candidates[host::Services::Get().Rng().Range(0, n - 1)];
    std::string_view model;
    switch (curRewardType) {
    case FlyRewardType::Coin:
        // An income of 20 per second gives 20 * 300 = 6000.
        reward = mgr.FactorysPerSecondIncome() * COIN_REWARD_SECONDS;
        model = "Bonus_3";
        break;
    case FlyRewardType::AutoCollect:
        reward = 0;
        model = "Bonus_1";
        break;
    case FlyRewardType::Boost:
        model = "Bonus_2";
        break;
    }
    for (host::Transform *m : rewardModelList) {
        m->GetGameObject()->SetActive(m->GetGameObject()->Name() == model);
    }
    SetShown(true);
}

void FlyRewardProxy::RepeMove() {
    RandomPos();
    // Changes side on each hop: after the entry dir goes from 1 to -1, so a point at x 2 is flown
    // to at x -2. The point at x 0 stays in the middle.
    dir = -dir;
    const std::vector<glm::vec3> path =
        GetMovePath(Trans->Position(), {repePos.x * static_cast<float>(dir), repePos.y, repePos.z}, 5);
    repeTW = host::TweenRunner::Main().Path(*Trans, path, ANIM_TIME, 10);
    repeTW.SetEase(host::Ease::InOutQuad);
    coDelay = CoDelegator::Coroutine(NextMove());
}

host::Routine FlyRewardProxy::NextMove() {
    // The wait starts together with the flight, so 4 + 3 = 7 s leaves a 3 s pause. After the 2 s
    // entry, hops begin at about 2, 9, 16 and 23 s.
    co_await host::WaitSeconds{ANIM_TIME + WAIT_TIME};
    // Cleared before RepeMove, which stores the next wait's handle here; clearing it afterwards
    // would lose that handle.
    coDelay = {};
    RepeMove();
}

void FlyRewardProxy::RandomPos() {
    host::Random &rng = host::Services::Get().Rng();
    glm::vec3 next = repePos;
    // Draws until the point differs from the current one. The loop can end only while the list
    // holds at least two different points.
    while (next == repePos) {
        next = posList[static_cast<size_t>(rng.Range(0, static_cast<int>(posList.size()) - 1))];
    }
    repePos = next;
}

void FlyRewardProxy::Update() {
    if (ItemGO == nullptr || !ItemGO->ActiveSelf() || isRecycle) {
        return;
    }
    if (GameSeconds() - startTime >= REWARD_DISAPPEAR_TIME) {
        // Makes later frames return early; otherwise each one would restart the exit flight.
        isRecycle = true;
        // Stops the pending hop first, or NextMove could send the box back during its exit.
        StopAnim();
        RecycleMove();
    }
}

void FlyRewardProxy::StopAnim() {
    moveTW.Kill();
    repeTW.Kill();
    if (coDelay.Valid()) {
        CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

void FlyRewardProxy::RecycleMove() {
    // Leaves on the side of the last hop: with dir -1 the exit is at x 4 * -1 = -4.
    const std::vector<glm::vec3> path =
        GetMovePath(Trans->Position(), {spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z}, 5);
    repeTW = host::TweenRunner::Main().Path(*Trans, path, ENTER_TIME, 10);
    repeTW.SetEase(host::Ease::InOutQuad).OnComplete([this] { Hide(); });
}

void FlyRewardProxy::Hide() {
    Send::SendMsg(SendType::HideFlyReward);
    StopAnim();
    SetShown(false);
}

void FlyRewardProxy::OnRewardClick() {
    // Hide leaves curRewardType and reward in place, so they can still be passed to the window
    // below.
    Hide();
    if (FlyRewardWindow *win = FlyRewardWindow::Instance()) {
        win->OpenWindow(curRewardType, reward);
    }
}

void FlyRewardProxy::SetShown(bool on) {
    if (ItemGO != nullptr) {
        ItemGO->SetActive(on);
    }
}

std::vector<glm::vec3> FlyRewardProxy::GetMovePath(const glm::vec3 &start, const glm::vec3 &end, int number) {
    if (number < 1) {
        return {end};
    }
    host::Random &rng = host::Services::Get().Rng();
    std::vector<glm::vec3> p(static_cast<size_t>(number));
    // Scales the height rather than adding to it: 2 becomes 2.4, and -1 becomes -1.2.
    const float baseY = start.y * 1.2f;
    p[0] = {start.x, baseY, start.z};
    // From x 2 to x -2 with 5 points the step is -0.8, giving 2, 1.2, 0.4, -0.4 and then the end
    // itself at -2, so the last leg is twice as long.
    const float stepX = (end.x - start.x) / static_cast<float>(number);
    for (size_t i = 1; i < p.size(); ++i) {
        // Odd points sit above baseY and even ones below; each offset starts from baseY, so the
        // wobble does not add up.
        const float wobble = i % 2 == 1 ? rng.Range(0.05f, 0.15f) : rng.Range(-0.15f, -0.05f);
        p[i] = {p[i - 1].x + stepX, baseY + wobble, Z_POS};
    }
    p.back() = end;
    return p;
}
