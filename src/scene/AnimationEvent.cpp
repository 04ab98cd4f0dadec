/*
 * Relays the end of a floor's build clip from the animator to FactoryViewMgr.
 */
#include "scene/AnimationEvent.h"

#include "host/scene/Transform.h"
#include "scene/FactoryViewMgr.h"

void AnimationEvent::OnShowFinish() {
    FactoryViewMgr::Instance().OnFloorShowFinish(GetTransform()->Parent());
}

void AnimationEvent::OnAnimationEvent(std::string_view name) {
    // Events with another name are ignored.
    if (name == "OnShowFinish") {
        OnShowFinish();
    }
}
