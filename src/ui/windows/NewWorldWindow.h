#pragma once
// NewWorldWindow: shown with the portal to the next world. One point per
// factory of this world that must be completed, marked when it is; the enter
// button stays covered until all are.
#include "framework/MsgArgs.h"
#include "ui/BaseWindowWrapper.h"

#include <memory>
#include <vector>

namespace host {
class Button;
class Image;
class Text;
class Transform;
} // namespace host
class NewWorldPoint;

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    static constexpr const char *CLASS_NAME = "NewWorldWindow";

    NewWorldWindow();
    NewWorldWindow(const NewWorldWindow &other);
    ~NewWorldWindow() override;

    host::Text *txtDesc = nullptr;
    host::Button *btnEnter = nullptr;
    host::Image *imgUnActive = nullptr;
    host::Transform *pointPrefab = nullptr;
    std::vector<std::unique_ptr<NewWorldPoint>> pointList;

    // Points, marks, text and cover from the factory manager.
    void RefreshPoint();

    void InitCtrl() override;
    void OnPreOpen() override;
    std::span<const WindowWire<NewWorldWindow>> Wires() const;
    std::span<const ChildControl> ChildControls() const override;

private:
    void OnEnterClick();
    void OnRefreshNewWorld(const MsgArgs &);
};
