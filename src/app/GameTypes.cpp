/*
 * Registers the host's component types, then the game's own; GameApp::Start calls this before it
 * creates the Launch object.
 */
#include "app/GameTypes.h"

#include "host/physics/PhysicsComponents.h"
#include "host/render/RenderComponents.h"
#include "host/ui/UiComponents.h"
#include "scene/SceneTypes.h"
#include "ui/UiSetup.h"

void RegisterGameTypes() {
    host::RegisterUiComponents();
    host::RegisterPhysicsComponents();
    host::RegisterRenderComponents();
    UiSetup::RegisterTypes();
    RegisterSceneTypes();
}
