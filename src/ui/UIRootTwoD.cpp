/*
 * Keeps the single 2D root in a file-level pointer and parents windows under its layer canvases.
 * Create instantiates the template, the copy's Awake stores itself in the pointer and finds the
 * canvases, and SortWindow then uses them.
 */
#include "ui/UIRootTwoD.h"

#include "framework/LocalAssetMgr.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

namespace {
UIRootTwoD *g_root = nullptr; // the one live root (cleared when it is destroyed)
}

UIRootTwoD::~UIRootTwoD() {
    // A duplicate destroyed by Awake must not clear the pointer to the live root.
    if (g_root == this) {
        g_root = nullptr;
    }
}

UIRootTwoD *UIRootTwoD::Instance() { return g_root; }

UIRootTwoD *UIRootTwoD::Create() {
    if (g_root != nullptr) {
        return g_root;
    }
    auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("UIRootTwoD");
    if (prefab == nullptr) {
        return nullptr;
    }
    host::GameObject::Instantiate(*prefab, nullptr);
    // Awake has set this during Instantiate; it stays null if the template carries no UIRootTwoD.
    return g_root;
}

void UIRootTwoD::Awake() {
    if (g_root != nullptr && g_root != this) {
        host::Log::Info(" UIRoot2D Already Awaked !!! ");
        host::GameObject::Destroy(GetGameObject());
        return;
    }
    g_root = this;
    host::GameObject *go = GetGameObject();
    normalCanvas = go->Find(normalPath);
    modalCanvas = go->Find(modalPath);
    tipCanvas = go->Find(tipPath);
    systemCanvas = go->Find(systemPath);
}

void UIRootTwoD::SortWindow(host::Transform *winTransform, WindowType winType) {
    host::GameObject *canvas = nullptr;
    switch (winType) {
    case WindowType::Normal: canvas = normalCanvas; break;
    case WindowType::Modal: canvas = modalCanvas; break;
    case WindowType::Tips: canvas = tipCanvas; break;
    case WindowType::System: canvas = systemCanvas; break;
    // A type outside the four layers leaves the window under its present parent.
    default: return;
    }
    if (winTransform != nullptr && canvas != nullptr) {
        winTransform->GetGameObject()->SetParent(canvas, false);
    }
}
