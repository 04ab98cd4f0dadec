#pragma once
// MainWindow: the main screen that hosts the panels (top panel, bottom bar,
// flying bonus box). It reveals the panel buttons once the player has income
// and never hides them again.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"

#include <memory>

namespace host {
class GameObject;
}
class TopPanelProxy;
class FlyRewardProxy;
class BottomPanelProxy;

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr const char *CLASS_NAME = "MainWindow";
    // The music loop of the main screen ("Sound/" + name).
    static constexpr const char *MAIN_MUSIC = "music_main";

    MainWindow();
    // A copy made from the template builds its own panels in InitCtrl.
    MainWindow(const MainWindow &other);
    ~MainWindow() override;

    bool isShowBtn = false;
    std::unique_ptr<TopPanelProxy> topPanelProxy;
    std::unique_ptr<FlyRewardProxy> flyRewardProxy;
    std::unique_ptr<BottomPanelProxy> bottomPanelProxy;
    // The panel roots the panel controllers drive.
    host::GameObject *topRoot = nullptr;
    host::GameObject *bottomRoot = nullptr;
    host::GameObject *flyRewardRoot = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<MainWindow>> Wires() const;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

private:
    void ShowBtn();
    void OnFloorUnlock(const MsgArgs &args);
};
