/*
 * Holds one pair of callbacks for the whole process and forwards window requests to them. Install
 * replaces both and Uninstall empties both, while Installed looks at the open callback alone. A
 * close request without a callback is dropped with no log line.
 */
#include "framework/WindowHooks.h"

#include "host/Log.h"

namespace {
struct Hooks {
    WindowHooks::OpenFn open;
    WindowHooks::CloseGroupFn closeGroup;
};
// Built on first use, so it is ready even for a call made during static initialisation.
Hooks &TheHooks() {
    static Hooks hooks;
    return hooks;
}
} // namespace

void WindowHooks::OpenWindow(std::string_view windowClass) {
    if (TheHooks().open) {
        TheHooks().open(windowClass);
    } else {
        host::Log::Info("no window manager installed: OpenWindow " + std::string(windowClass));
    }
}

void WindowHooks::CloseGroupWindow(int group) {
    if (TheHooks().closeGroup) {
        TheHooks().closeGroup(group);
    }
}

void WindowHooks::Install(OpenFn open, CloseGroupFn closeGroup) {
    TheHooks().open = std::move(open);
    TheHooks().closeGroup = std::move(closeGroup);
}

void WindowHooks::Uninstall() { TheHooks() = {}; }

bool WindowHooks::Installed() { return static_cast<bool>(TheHooks().open); }
