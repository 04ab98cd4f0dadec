#include "ui/windows/MsgTipWindow.h"

#include "framework/CoDelegator.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/Animator.h"
#include "host/ui/AnimatorController.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/SoundCues.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<host::Text> TXT_TITLE{"Root/imgBG/txtTitle"};
constexpr ChildPath<host::Animator> ANIM{"Root/imgBG"};
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/btnClose"};
} // namespace

std::span<const ChildControl> MsgTipWindow::ChildControls() const {
    static const ChildControl controls[] = {TXT_TITLE, ANIM, BTN_CLOSE};
    return controls;
}

void MsgTipWindow::ReadFields(host::TemplateFields &fields) { fields.Get("closeTime", closeTime); }

void MsgTipWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtTitle = TXT_TITLE.Bind(go);
    m_anim = ANIM.Bind(go);
    btnClose = BTN_CLOSE.Bind(go);
}

void MsgTipWindow::ShowTip(std::string_view titleStr, const std::vector<std::string> &objs) {
    Util::SetText(txtTitle, titleStr, objs);
    WindowMgr::Instance().OpenWindow<MsgTipWindow>();
    SoundCues::Play(SoundCue::Toast);
}

// A toast closed from outside (a state switch) may leave its count or its close
// routine behind; a fresh opening starts clean, or the old routine would cut it short.
void MsgTipWindow::OnPreOpen() {
    curTime = 0;
    if (coDelay.Valid()) {
        CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

void MsgTipWindow::OnOpen() {
    RewindAnim();
    if (coDelay.Valid()) {
        CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

// Back to the animator's first state (the show), not the start of whatever state the last
// toast left it in: after a close that is the hide, which would fade the new toast out.
void MsgTipWindow::RewindAnim() {
    const host::AnimatorController *controller = m_anim != nullptr ? m_anim->Controller() : nullptr;
    if (controller == nullptr || controller->states.empty()) {
        return;
    }
    const host::AnimState *first = controller->Find(controller->defaultState);
    m_anim->Play(first != nullptr ? first->name : controller->states.front().name);
}

std::span<const WindowWire<MsgTipWindow>> MsgTipWindow::Wires() const {
    static constexpr WindowWire<MsgTipWindow> wires[] = {{BTN_CLOSE, &MsgTipWindow::OnCloseClick}};
    return wires;
}

void MsgTipWindow::OnUpdate(float deltaTime) {
    if (coDelay.Valid()) {
        return;
    }
    curTime += deltaTime;
    if (curTime >= closeTime) {
        curTime = 0;
        if (m_anim != nullptr) {
            m_anim->SetTrigger("Close");
        }
        coDelay = CoDelegator::Coroutine(CloseDelay());
    }
}

host::Routine MsgTipWindow::CloseDelay() {
    co_await host::WaitSeconds{0.5f};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    coDelay = {};
}

void MsgTipWindow::OnCloseClick() {
    if (!coDelay.Valid()) {
        curTime = closeTime;
    }
}
