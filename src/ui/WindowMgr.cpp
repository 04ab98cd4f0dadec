/*
 * Creates windows on first request, caches them by name and tracks which are open. OpenWindow and
 * CloseWindow get the window from GetWindow, update the open list and then let the window run its
 * own opening or closing. Requests from lower layers arrive through the installed hooks and end in
 * the same calls, unless a name has its own opener.
 */
#include "ui/WindowMgr.h"

#include "framework/LocalAssetMgr.h"
#include "framework/WindowHooks.h"
#include "host/FramePacing.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "ui/BaseWindow.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"

#include <algorithm>
#include <fmt/format.h>

// Forgets the windows without destroying their objects; the registered hook openers stay.
void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}

void WindowMgr::InstallHooks() {
    WindowHooks::Install(
        [](std::string_view name) {
            WindowMgr &mgr = Instance();
            auto it = mgr.hookOpeners.find(name);
            // A registered opener replaces the plain opening completely, so it has to open the
            // window itself.
            if (it != mgr.hookOpeners.end()) {
                it->second();
            } else {
                mgr.OpenWindow(name);
            }
        },
        [](int group) { Instance().CloseGroupWindow(group); });
}

void WindowMgr::SetHookOpener(std::string_view name, std::function<void()> opener) {
    hookOpeners.insert_or_assign(std::string(name), std::move(opener));
}

BaseWindow *WindowMgr::GetWindow(std::string_view name) {
    auto it = allList.find(name);
    if (it != allList.end()) {
        return it->second;
    }
    std::string key(name);
    BaseWindow *win = CreateWindow(key);
    // A null result is cached as well, so a window that could not be made is not tried again until
    // Clear.
    allList.emplace(key, win);
    return win;
}

BaseWindow *WindowMgr::CreateWindow(const std::string &name) {
    host::FramePacing::Note("make", name);
    auto prefab = LocalAssetMgr::Instance().Load_UI(name);
    if (prefab == nullptr) {
        host::Log::Error(fmt::format("无法获得窗口{0}资源！", name));
        return nullptr;
    }
    // The creation step (catcher, InitCtrl, canvas group) runs as the copy wakes.
    host::GameObject *go = host::GameObject::Instantiate(*prefab, nullptr);
    go->SetName("Win_" + name);
    // Hidden only after Instantiate, since the copy has to wake first to run its creation step.
    go->SetActive(false);
    auto *win = go->GetComponent<BaseWindow>();
    if (win == nullptr) {
        host::Log::Error("预制上没有挂对应的脚本:" + name);
        host::GameObject::Destroy(go);
        return nullptr;
    }
    if (UIRootTwoD *root = UIRootTwoD::Instance()) {
        root->SortWindow(&go->GetTransform(), win->windowInfo().windowType);
    }
    return win;
}

void WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow *win = GetWindow(name);
    if (win == nullptr) {
        host::Log::Error("open window fail window is null " + std::string(name));
        return;
    }
    if (win->HasOpen()) {
        return;
    }
    // Group 0 means no rivals. The others are closed before this name joins the open list,
    // otherwise the window would be closed along with them.
    if (int group = win->windowInfo().group; group != 0) {
        CloseGroupWindow(group);
    }
    openList.emplace_back(name);
    host::FramePacing::Note("open", name);
    // Moves it behind its siblings in order, so it is drawn over the other windows of its layer.
    win->GetGameObject()->SetAsLastSibling();
    win->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
    BaseWindow *win = GetWindow(winName);
    if (win == nullptr) {
        host::Log::Error("open window fail window is null " + std::string(winName));
        return;
    }
    if (!win->HasOpen()) {
        return;
    }
    auto it = std::find(openList.begin(), openList.end(), winName);
    // The name leaves the list before DoClose, so IsOpen already answers false while the window
    // closes.
    if (it != openList.end()) {
        openList.erase(it);
    }
    win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy: closing removes names from the open list while we walk it.
    const std::vector<std::string> names = openList;
    for (const std::string &name : names) {
        // Looked up in the cache directly, because GetWindow would create a window that is
        // missing.
        auto it = allList.find(name);
        if (it != allList.end() && it->second != nullptr && it->second->windowInfo().group == group) {
            it->second->CloseWindow();
        }
    }
}

// Reuses the first mask view whose state is None and adds a new one only when all are taken, so
// the pool grows to the largest number in use at once.
MaskItemView *WindowMgr::GetMaskView(host::Transform *winTR) {
    MaskItemView *free = nullptr;
    for (auto &m : maskItemViewList) {
        if (m->State() == UIMaskState::None) {
            free = m.get();
            break;
        }
    }
    if (free == nullptr) {
        host::GameObject *go = nullptr;
        if (auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask")) {
            go = host::GameObject::Instantiate(*prefab, nullptr);
        }
        maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
        // The pointer stays valid when the list grows, because the list holds owning pointers and
        // not the views themselves.
        free = maskItemViewList.back().get();
    }
    free->SetData(winTR);
    return free;
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}
