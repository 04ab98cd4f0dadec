#pragma once
// BaseWindow: the lifecycle every window follows. Created once from its
// template (InitCtrl), then per open: OnPreOpen, InitMsg, shown, open
// animation, OnOpen; per close: ClearMsg, OnPreClose, close animation, OnClose
// (which hides the window). The window's table of messages and buttons
// (WindowWiring.h) is wired just before InitMsg and unwired just after
// ClearMsg. Animations run on unscaled time; an animation
// interrupted by the opposite one never reaches its completion hook.
#include "host/scene/Component.h"
#include "host/ui/Tween.h"
#include "ui/ChildControl.h"
#include "ui/WindowTypes.h"
#include "ui/WindowWiring.h"

#include <span>
#include <string>
#include <vector>

namespace host {
class CanvasGroup;
class GameObject;
} // namespace host
class MaskItemView;
class WindowInfo;

class BaseWindow : public host::Component {
public:
    ~BaseWindow() override;
    const char *TypeName() const override { return "Window"; }

    // Hooks, in slot order (empty unless stated)
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // Releases the held mask and hides the window; overrides must end by calling it.
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // Default: WindowMgr::CloseWindow(own class name).
    virtual void CloseWindow();

    // The class name the window is registered and stored under.
    const std::string &ClassName() const { return m_className; }
    // The root's WindowInfo (a default one when the template has none).
    WindowInfo &windowInfo();
    bool HasOpen() const { return hasOpen; }
    host::CanvasGroup *GetCanvasGroup() const { return canvasGroup; }
    host::GameObject *EmptyClose() const { return emptyClose; }
    MaskItemView *Mask() const { return mask; }

    // Sequences, run by WindowMgr
    void DoOpen();
    void DoClose(bool needPlay);

    // Per-frame step while shown (driven by the scene's updater)
    virtual void OnUpdate(float /*deltaTime*/) {}

    // The children InitCtrl binds, for the template contract test (none by default).
    virtual std::span<const ChildControl> ChildControls() const { return {}; }
    // The buttons its table wires, for the same test (none without a table).
    virtual std::vector<ChildControl> WiredControls() const { return {}; }

protected:
    // Wires the window's table; BaseWindowWrapper<T> wires T::Wires() when T has one.
    virtual void WireTable(WindowWiring & /*wiring*/) {}

    BaseWindow() = default;
    BaseWindow(const BaseWindow &other);
    void SetClassName(std::string name) { m_className = std::move(name); }
    void Awake() override;
    void Update(float deltaTime) override { OnUpdate(deltaTime); }
    void OnDestroy() override;

private:
    friend class WindowMgr;
    friend class WindowRegistry;
    void MakeEmptyClose();
    void PlayOpen();
    void PlayClose();
    void KillTween();
    host::Tween Animate(host::Tween tween, bool carriesCompletion, bool opening);
    void FinishOpen();
    void FinishClose();

    std::string m_className;
    host::GameObject *emptyClose = nullptr;
    MaskItemView *mask = nullptr;
    WindowInfo *m_windowInfo = nullptr;
    bool hasOpen = false;
    host::Tween tweener;     // the tween that carries the sequence's completion
    host::Tween m_sideTween; // the alpha tween that runs alongside the scale tween
    host::CanvasGroup *canvasGroup = nullptr;
    WindowWiring m_wiring;
};
