/*
 * Shows one mission in a cloned row and handles its collect button. SetData binds a mission,
 * settles the background's position and calls Refresh to fill the texts, bar and cover. A tap on
 * the button reaches OnCompleteClick, which announces the flying diamonds and completes the
 * mission. SlideOut sets refreshX, and the next SetData uses it up to slide the background in
 * again, so the two calls work as a pair over the one shared tween.
 */
#include "ui/windows/MissionView.h"

#include "economy/CurrencyType.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/TweenRunner.h"
#include "meta/MissionData.h"
#include "meta/MissionInfo.h"
#include "refdata/RefMission.h"
#include "ui/UiShow.h"

namespace {
constexpr ChildPath<> BG{"BG"};
constexpr ChildPath<host::Text> TXT_DESC{"BG/Text"};
constexpr ChildPath<host::Image> FILL{"BG/fillBg/fill"};
constexpr ChildPath<host::Button> BTN_COLLECT{"BG/btnCollect"};
constexpr ChildPath<host::Text> TXT_REWARD{"BG/btnCollect/txtCount"};
constexpr ChildPath<> LOCK{"BG/btnCollect/btnCollectUnactive"};
} // namespace

std::span<const ChildControl> MissionView::Controls() {
    static const ChildControl controls[] = {BG, TXT_DESC, FILL, BTN_COLLECT, TXT_REWARD, LOCK};
    return controls;
}

MissionView::MissionView(host::GameObject *row) : ItemGO(row) {
    host::GameObject *bgObject = BG.Bind(row);
    bg = bgObject != nullptr ? &bgObject->GetTransform() : nullptr;
    txtDesc = TXT_DESC.Bind(row);
    imgFill = FILL.Bind(row);
    btnComplete = BTN_COLLECT.Bind(row);
    txtReward = TXT_REWARD.Bind(row);
    imgBtnLock = LOCK.Bind(row);
}

void MissionView::PlaceBg(float x) {
    if (bg != nullptr) {
        Util::SetPosX(bg, x);
    }
}

void MissionView::SetData(MissionInfo *info) {
    missionInfo = info;
    // An old tween left running would go on moving the background after it is placed below.
    tweener.Kill();
    if (refreshX && bg != nullptr) {
        refreshX = false;
        // Starts at x = -750 and moves to 0 in half a second. Without refreshX the background goes
        // straight to 0, so a rebind during the slide ends it at once.
        PlaceBg(-offsetBgX);
        tweener = host::TweenRunner::Main().LocalMoveX(*bg, 0.0f, SLIDE_TIME).SetUnscaled();
    } else {
        PlaceBg(0.0f);
    }
    Refresh();
    // SetData runs again at each list refresh; without this test every refresh would add one more
    // handler and a single tap would collect several times.
    if (m_collectClick.Count() == 0) {
        m_collectClick.Add(btnComplete, [this] { OnCompleteClick(); });
    }
}

void MissionView::Refresh() {
    if (missionInfo == nullptr) {
        UiShow::Active(ItemGO, false);
        return;
    }
    const ToolMgr &tool = ToolMgr::Instance();
    const double target = missionInfo->TargetValue();
    const std::string targetText = tool.ACNum(target, false, 3);
    const MissionData *data = missionInfo->missionData;
    // A mission with a factor has two values for its description: with FactorId 7, {0} becomes "7"
    // and {1} the target. Otherwise {0} is the target.
    if (data != nullptr && data->refMission != nullptr && data->refMission->FactorId != 0) {
        Util::SetText(txtDesc, missionInfo->GetDesc(),
                      {std::to_string(data->refMission->FactorId), targetText});
    } else {
        Util::SetText(txtDesc, missionInfo->GetDesc(), {targetText});
    }
    UiShow::Text(txtReward, std::to_string(missionInfo->Reward()));
    UiShow::Fill(imgFill, missionInfo->CurValue(), target);
    UiShow::Active(imgBtnLock, !missionInfo->CanComplete());
    UiShow::Active(ItemGO, missionInfo->GetMissionType() != MissionType::Null);
}

void MissionView::Clear() {
    m_collectClick.Clear();
    missionInfo = nullptr;
    UiShow::Active(ItemGO, false);
}

void MissionView::OnCompleteClick() {
    // The tween is active during both slides, so a second tap on a moving row collects nothing.
    if (Sliding() || missionInfo == nullptr || !missionInfo->CanComplete()) {
        return;
    }
    const glm::vec3 from = btnComplete->GetTransform()->Position();
    // Sent before CompleteMission, while missionInfo still stands for the mission being collected.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, from, missionInfo->Reward()});
    missionInfo->CompleteMission();
}

void MissionView::SlideOut(std::function<void()> done) {
    tweener.Kill();
    refreshX = true;
    if (bg == nullptr) {
        // With no background to move, done still has to run, since the caller waits for it to
        // continue.
        done();
        return;
    }
    tweener = host::TweenRunner::Main()
                  .LocalMoveX(*bg, offsetBgX, SLIDE_TIME)
                  .SetUnscaled()
                  .OnComplete(std::move(done));
}
