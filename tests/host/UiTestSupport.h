#pragma once
// Shared by the widget tests: a UI root with layer canvases, widget makers,
// and a frame step that runs the UI the way the app does.
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"

namespace uitest {

inline host::GameObject *MakeCanvas(host::GameObject *parent, const char *name, int order) {
    host::GameObject *go = parent ? parent->CreateChild(name, true) : host::Scene::Main().Create(name, true);
    go->AddComponent<host::Canvas>()->sortingOrder = order;
    return go;
}

inline host::GameObject *MakeImage(host::GameObject *parent, const char *name, glm::vec2 size,
                                   glm::vec2 pos = {0, 0}) {
    host::GameObject *go = parent->CreateChild(name, true);
    go->GetRectTransform()->SetSize(size);
    go->GetRectTransform()->SetAnchoredPosition(pos);
    go->AddComponent<host::Image>();
    return go;
}

// One frame: time advances, then the UI handles input and tweens.
inline void Frame(float dt = 1.0f / 60.0f) {
    host::Services::Get().Time().Advance(dt);
    host::UiSystem::Main().Update();
}

// The window pixel at the centre of a widget.
inline glm::vec2 ScreenOf(host::GameObject *go) {
    return host::UiSystem::Main().UiWorldToScreen(go->GetTransform().Position());
}

} // namespace uitest
