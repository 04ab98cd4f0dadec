/*
 * Runs a window's open and close sequences around hooks that subclasses override. DoOpen and
 * DoClose guard themselves with hasOpen, wire or unwire the table, and hand over to PlayOpen or
 * PlayClose, which start a tween or finish at once. The tween in tweener carries the completion
 * that leads to OnOpen or OnClose, so killing it also cancels that hook. Awake must run before an
 * alpha animation, because it supplies canvasGroup.
 */
#include "ui/BaseWindow.h"

#include "framework/LocalAssetMgr.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/TweenRunner.h"
#include "ui/MaskItemView.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

// Copies only the class name. Child pointers, mask, open flag, tweens and wiring belong to the
// source window's object, so the copy starts with its own defaults and fills them in Awake and
// DoOpen.
BaseWindow::BaseWindow(const BaseWindow &other) : host::Component(other), m_className(other.m_className) {}

// The completion callbacks capture this, so no tween may outlive the window.
BaseWindow::~BaseWindow() { KillTween(); }

WindowInfo &BaseWindow::windowInfo() {
    if (m_windowInfo == nullptr) {
        m_windowInfo = GetGameObject()->GetComponent<WindowInfo>();
        if (m_windowInfo == nullptr) {
            m_windowInfo = GetGameObject()->AddComponent<WindowInfo>();
        }
    }
    return *m_windowInfo;
}

void BaseWindow::OnDestroy() {
    // A window can be destroyed while open, without DoClose; unwiring first keeps the table from
    // reaching it while DestroyUI takes things down.
    m_wiring.Unwire();
    DestroyUI();
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(m_className); }

void BaseWindow::Awake() {
    // The catcher exists before InitCtrl, which may therefore use EmptyClose(). canvasGroup is set
    // only after InitCtrl, so GetCanvasGroup() is still null inside that hook.
    MakeEmptyClose();
    InitCtrl();
    canvasGroup = GetGameObject()->GetComponent<host::CanvasGroup>();
    if (canvasGroup == nullptr) {
        canvasGroup = GetGameObject()->AddComponent<host::CanvasGroup>();
    }
}

// A full-screen catcher beneath the content: a tap outside closes the window.
void BaseWindow::MakeEmptyClose() {
    if (!windowInfo().closeOnEmpty || emptyClose != nullptr) {
        return;
    }
    auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (prefab == nullptr) {
        return;
    }
    host::GameObject *self = GetGameObject();
    emptyClose = host::GameObject::Instantiate(*prefab, self);
    emptyClose->SetLayer(self->Layer());
    emptyClose->SetName("EmptyClose");
    emptyClose->SetParent(self, false);
    emptyClose->SetAsFirstSibling();
    if (auto *button = emptyClose->GetComponent<host::Button>()) {
        // Drops listeners that came with the prefab, so a tap leads only to CloseWindow. That
        // method is virtual, so a window overriding it also decides what a tap outside does.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { CloseWindow(); });
    }
}

void BaseWindow::OnClose() {
    // The mask is shared between windows: once released it may serve another one, so the pointer
    // must not be kept.
    if (mask != nullptr) {
        mask->ClearData();
        mask = nullptr;
    }
    GetGameObject()->SetActive(false);
}

void BaseWindow::DoOpen() {
    if (hasOpen) {
        return;
    }
    // Set before the hooks run, so a DoOpen called from inside one returns at once.
    hasOpen = true;
    WindowInfo &info = windowInfo();
    host::Transform &tr = GetGameObject()->GetTransform();
    // Undoes what an earlier or interrupted close left behind: a Scale close, for example, ends at
    // scale 0. PlayOpen then sets its own starting value for the property it animates.
    tr.SetLocalPosition(info.openPos);
    tr.SetLocalScale(glm::vec3(1.0f));
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(1.0f);
    }
    OnPreOpen();
    WireTable(m_wiring);
    InitMsg();
    GetGameObject()->SetActive(true);
    // With no animation, OnOpen runs inside this call, before the mask is fetched below.
    PlayOpen();
    if (info.mask) {
        // A mask is still held when this open interrupts a close animation: PlayOpen has killed
        // the tween whose OnClose would have released it.
        if (mask != nullptr) {
            mask->ClearData();
            mask = nullptr;
        }
        mask = WindowMgr::Instance().GetMaskView(&tr);
    }
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) {
        return;
    }
    // Cleared first, so a second close during the animation returns above instead of restarting
    // it.
    hasOpen = false;
    ClearMsg();
    // Table buttons and messages are disconnected before the animation, so they no longer act
    // while the window is disappearing.
    m_wiring.Unwire();
    OnPreClose();
    if (needPlay) {
        PlayClose();
    } else {
        OnClose();
    }
}

void BaseWindow::KillTween() {
    tweener.Kill();
    m_sideTween.Kill();
    tweener = {};
    m_sideTween = {};
}

void BaseWindow::FinishOpen() {
    // The handles are emptied before the hook. If OnOpen closes the window, PlayClose stores new
    // tweens in them, and clearing afterwards would lose those.
    tweener = {};
    m_sideTween = {};
    OnOpen();
}

void BaseWindow::FinishClose() {
    tweener = {};
    m_sideTween = {};
    OnClose();
}

// Windows animate on real time, so they move while the game clock is paused.
host::Tween BaseWindow::Animate(host::Tween tween, bool carriesCompletion, bool opening) {
    tween.SetUnscaled(true);
    if (carriesCompletion) {
        if (opening) {
            tween.OnComplete([this] { FinishOpen(); });
        } else {
            tween.OnComplete([this] { FinishClose(); });
        }
    }
    return tween;
}

void BaseWindow::PlayOpen() {
    // Stops a running close, whose completion would otherwise hide the window just being opened.
    KillTween();
    WindowInfo &info = windowInfo();
    host::Transform &tr = GetGameObject()->GetTransform();
    const float t = info.animTime;
    host::TweenRunner &tw = host::TweenRunner::Main();
    switch (info.openAnimType) {
    case OpenAnimType::Position:
        tr.SetLocalPosition(info.defaultPos);
        tweener = Animate(tw.LocalMove(tr, info.openPos, t), true, true);
        break;
    case OpenAnimType::Scale:
        tr.SetLocalScale(glm::vec3(0.0f));
        tweener = Animate(tw.Scale(tr, 1.0f, t), true, true);
        break;
    case OpenAnimType::Alpha:
        canvasGroup->SetAlpha(0.0f);
        tweener = Animate(tw.Fade(*canvasGroup, 1.0f, t), true, true);
        break;
    case OpenAnimType::ScaleAndAlpha:
        canvasGroup->SetAlpha(0.0f);
        tr.SetLocalScale(glm::vec3(0.0f));
        tweener = Animate(tw.Scale(tr, 1.0f, t), true, true);
        // Runs for the same time as the scale tween but carries no completion, so OnOpen is called
        // once, not twice.
        m_sideTween = Animate(tw.Fade(*canvasGroup, 1.0f, t), false, true);
        break;
    case OpenAnimType::Custom:
        FinishOpen();
        host::Log::Error("未实现");
        break;
    case OpenAnimType::None:
    default:
        FinishOpen();
        break;
    }
}

void BaseWindow::PlayClose() {
    KillTween();
    WindowInfo &info = windowInfo();
    host::Transform &tr = GetGameObject()->GetTransform();
    const float t = info.animTime;
    host::TweenRunner &tw = host::TweenRunner::Main();
    switch (info.closeAnimType) {
    case OpenAnimType::Position:
        tr.SetLocalPosition(info.openPos);
        tweener = Animate(tw.LocalMove(tr, info.defaultPos, t), true, false);
        break;
    case OpenAnimType::Scale:
        // No starting value is set, unlike in the Position case: a window closed halfway through
        // opening, say at scale 0.4, shrinks from there without a jump.
        tweener = Animate(tw.Scale(tr, 0.0f, t), true, false);
        break;
    case OpenAnimType::Alpha:
        tweener = Animate(tw.Fade(*canvasGroup, 0.0f, t), true, false);
        break;
    case OpenAnimType::ScaleAndAlpha:
        tweener = Animate(tw.Scale(tr, 0.0f, t), true, false);
        m_sideTween = Animate(tw.Fade(*canvasGroup, 0.0f, t), false, false);
        break;
    case OpenAnimType::Custom:
        FinishClose();
        host::Log::Error("未实现");
        break;
    case OpenAnimType::None:
    default:
        FinishClose();
        break;
    }
}
