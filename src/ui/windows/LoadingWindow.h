#pragma once
// LoadingWindow: the start-up screen, the game's logo and a busy indicator
// (the child "Root/Busy", turned every frame on real time).
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"

namespace host {
class GameObject;
}

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr const char *CLASS_NAME = "LoadingWindow";
    static constexpr float BUSY_DEGREES_PER_SECOND = -240.0f;

    float Progress() const { return m_progress; }

    void InitCtrl() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<LoadingWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnLoadingProgress(const MsgArgs &args);
    host::GameObject *m_busy = nullptr;
    float m_progress = 0;
};
