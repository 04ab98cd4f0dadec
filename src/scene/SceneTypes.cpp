/*
 * Enters three component classes in the shared registry, each under the string by which templates
 * name it.
 */
#include "scene/SceneTypes.h"

#include "host/scene/ComponentRegistry.h"
#include "scene/AnimationEvent.h"
#include "scene/ProductMoveProxy.h"
#include "scene/RotateProxy.h"

void RegisterSceneTypes() {
    host::ComponentRegistry &reg = host::ComponentRegistry::Get();
    reg.Register<AnimationEvent>("AnimationEvent");
    reg.Register<RotateProxy>("RotateProxy");
    reg.Register<ProductMoveProxy>("ProductMoveProxy");
}
