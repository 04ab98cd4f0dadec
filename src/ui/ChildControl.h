#pragma once
// ChildControl: one child a window binds at creation, by path, with the widget
// it must carry. Windows list theirs (BaseWindow::ChildControls) from the same
// ChildPath constants their InitCtrl binds, so the template contract test
// checks exactly what the code looks up.
#include <string_view>

namespace host {
class GameObject;
}

struct ChildControl {
    std::string_view path;
    // The widget the child must carry, and its C++ name for messages (none: any object).
    bool (*carries)(const host::GameObject &child) = nullptr;
    const char *widget = nullptr;
};
