/*
 * Runs the lucky wheel from tap to payout: OnSpinClick offers an ad, its reward calls Spin, Spin
 * draws the index and starts the turn, and OnSpinEnd pays that index. The running tween is the
 * only state that marks the wheel as busy, and the spin and close taps both test it. Slice angles
 * are set in OnPreOpen and must be in place before Spin looks for its target.
 */
#include "ui/windows/SpinWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyType.h"
#include "framework/Send.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/TweenRunner.h"
#include "meta/SpinMgr.h"
#include "refdata/RefSpin.h"
#include "ui/ChildControlList.h"
#include "ui/RewardedAd.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::Button> BTN_SPIN{"Root/BG/btnHire"};
constexpr ChildPath<> WHEEL{"Root/BG/spinBg"};
// The shipped wheel's first slice, for the contract list.
constexpr std::string_view FIRST_SLICE = "Root/BG/spinBg/slice1/";
} // namespace

std::span<const ChildControl> SpinWindow::ChildControls() const {
    static const ChildControl own[] = {BTN_CLOSE, BTN_SPIN, WHEEL};
    static const ChildControlList list = [] {
        ChildControlList l;
        l.Add(own).Add(SpinView::Controls(), FIRST_SLICE);
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<SpinWindow>> SpinWindow::Wires() const {
    static constexpr WindowWire<SpinWindow> wires[] = {
        {BTN_CLOSE, &SpinWindow::OnCloseClick},
        {BTN_SPIN, &SpinWindow::OnSpinClick},
    };
    return wires;
}

void SpinWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    btnSpin = BTN_SPIN.Bind(go);
    spinParent = WHEEL.Bind(go);
    // One view is made for each child of the wheel, in child order, so the template decides how
    // many slices can be shown.
    for (int i = 0; spinParent != nullptr && i < spinParent->ChildCount(); ++i) {
        viewList.push_back(std::make_unique<SpinView>(spinParent->GetChild(i)));
    }
}

// Slice i of n sits at -360 / n x i degrees; views without a slice are hidden.
void SpinWindow::OnPreOpen() {
    const std::vector<SpinInfo> &infos = SpinMgr::Instance().InfoList();
    const size_t n = infos.size();
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (i < n) {
            // With 8 slices, slice 3 sits at -45 x 3 = -135 degrees. The branch is entered only
            // when i < n, so n is never zero in the division.
            viewList[i]->SetData(&infos[i], (-360.0f / static_cast<float>(n)) * static_cast<float>(i));
        } else {
            viewList[i]->Clear();
        }
    }
}

void SpinWindow::OnSpinClick() {
    if (Turning()) {
        return;
    }
    // An empty wheel would take an ad and pay nothing.
    if (SpinMgr::Instance().InfoList().empty()) {
        m_log.Error("SpinWindow: the wheel has no slices");
        return;
    }
    RewardedAd::Offer(AdManager::SPIN, [this] { Spin(); });
}

void SpinWindow::Spin() {
    // Tested again because the reward comes in later than the tap and a turn may have begun by
    // then; a second one would overwrite the handle of the running tween.
    if (Turning() || spinParent == nullptr) {
        return;
    }
    const int index = SpinMgr::Instance().GetSpinIndex();
    host::Log::Info("Get Spin: " + std::to_string(index));
    float target = 0;
    for (const auto &view : viewList) {
        // The drawn number is matched against the record's own Index and not the view's place in
        // the list, so the two need not agree.
        if (view->spinInfo != nullptr && view->spinInfo->refSpin->Index == index) {
            // A slice at -135 reaches the zero position when the wheel stands at +135, hence the
            // sign change.
            target = -view->angle;
        }
    }
    host::Transform &wheel = spinParent->GetTransform();
    const float current = wheel.LocalEulerAngles().z;
    // The turn is given as a difference from the present angle. From 90 to a target of 135 it is
    // 135 - 90 + 1080 = 1125 degrees, which ends at 1215, the same place as 135. Unscaled time
    // keeps the wheel turning while the game clock is paused, and the captured index means the
    // payout never depends on reading the final angle.
    tweener = host::TweenRunner::Main()
                  .Rotate(wheel, {0.0f, 0.0f, target - current + EXTRA_TURNS_DEGREES}, SPIN_TIME)
                  .SetUnscaled()
                  .OnComplete([this, index] { OnSpinEnd(index); });
}

void SpinWindow::OnSpinEnd(int index) {
    // The handle is dropped first, so the wheel accepts taps again even when the early return
    // below is taken.
    tweener = {};
    const SpinInfo *info = SpinMgr::Instance().GetSpinInfo(index);
    if (info == nullptr) {
        m_log.Error("SpinWindow: no slice " + std::to_string(index) + " to pay");
        return;
    }
    info->GetReward();
    const glm::vec3 from = GetGameObject()->GetTransform().Position();
    // Diamonds send their real amount with the effect, while other rewards send the fixed
    // FLY_COINS, which says nothing about the sum paid.
    if (info->refSpin->RewardType == RewardType::Diamond) {
        Send::SendMsg(SendType::ShowFlyCoin,
                      {CurrencyType::Diamond, from, static_cast<int>(info->GetRewardValue())});
    } else {
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, FLY_COINS});
    }
}

void SpinWindow::OnCloseClick() {
    if (!Turning()) {
        CloseWindow();
    }
}
