#pragma once
// WindowMgr: creates every window once from its template ("ui/Win_" + class
// name), keeps it hidden when closed, opens and closes windows by class name,
// closes rivals of a window's group and hands out the pooled masks.
#include "framework/Singleton.h"
#include "ui/MaskItemView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Transform;
}
class BaseWindow;

class WindowMgr : public Singleton<WindowMgr> {
public:
    // Lifecycle: Init does nothing; Clear forgets windows and masks (objects stay).
    void Init() {}
    void Clear();
    // Routes the lower layers' window requests (framework WindowHooks) here.
    static void InstallHooks();
    // A window the lower layers ask for by name but that opens with data of its
    // own (the offline window and its absence): their requests run `opener` instead.
    void SetHookOpener(std::string_view name, std::function<void()> opener);

    // Opening and closing by class name
    template <class T> void OpenWindow() { OpenWindow(T::CLASS_NAME); }
    template <class T> void CloseWindow() { CloseWindow(T::CLASS_NAME); }
    void OpenWindow(std::string_view name);
    void CloseWindow(std::string_view winName);
    void CloseGroupWindow(int group);

    // The window of that class, created hidden on first request; null when it cannot be made.
    BaseWindow *GetWindow(std::string_view name);
    // Places a free mask directly beneath the window.
    MaskItemView *GetMaskView(host::Transform *winTR);

    // State others read (the camera drags only while fewer than 3 windows are open)
    const std::vector<std::string> &OpenList() const { return openList; }
    bool IsOpen(std::string_view name) const;
    const std::vector<std::unique_ptr<MaskItemView>> &MaskItemViewList() const { return maskItemViewList; }

private:
    BaseWindow *CreateWindow(const std::string &name);

    std::map<std::string, BaseWindow *, std::less<>> allList;
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;
    std::map<std::string, std::function<void()>, std::less<>> hookOpeners;
};
