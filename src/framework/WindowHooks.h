#pragma once
// How the layers below the screens ask for a window without depending on them:
// the window manager installs these hooks at start-up. Until it does, a request
// is logged and nothing opens.
#include <functional>
#include <string>
#include <string_view>

class WindowHooks {
public:
    using OpenFn = std::function<void(std::string_view windowClass)>;
    using CloseGroupFn = std::function<void(int group)>;

    // Requests
    static void OpenWindow(std::string_view windowClass);
    static void CloseGroupWindow(int group);

    // Installation (the window manager, or a test)
    static void Install(OpenFn open, CloseGroupFn closeGroup);
    static void Uninstall();
    static bool Installed();
};
