/*
 * Turns its object at a rate independent of the frame rate: with speed y = 90, a dt of 0.5 adds 45
 * to the local y angle.
 */
#include "scene/RotateProxy.h"

#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"

void RotateProxy::ReadFields(host::TemplateFields &f) { f.Get("speed", speed); }

void RotateProxy::Update(float dt) {
    host::Transform *t = GetTransform();
    t->SetLocalEulerAngles(t->LocalEulerAngles() + speed * dt);
}
