#pragma once
// AnimationEvent: sits on a child of a floor model (the belt, whose animator
// plays the build clip "Show") and passes the clip's end event to the view
// manager with the floor root.
#include "host/scene/Component.h"
#include "host/ui/Animator.h"

class AnimationEvent : public host::ComponentOf<AnimationEvent>, public host::AnimationEventReceiver {
public:
    const char *TypeName() const override { return "AnimationEvent"; }

    // The build clip ended: FactoryViewMgr.OnFloorShowFinish(parent of this object).
    void OnShowFinish();
    void OnAnimationEvent(std::string_view name) override;
};
