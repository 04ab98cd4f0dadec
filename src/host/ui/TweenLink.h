#pragma once
// Added to an object the first time it is tweened: when the object is freed,
// its tweens die with it instead of touching freed memory. Not for templates.
#include "host/scene/Component.h"

namespace host {

class TweenLink : public ComponentOf<TweenLink> {
public:
    TweenLink() = default;
    TweenLink(const TweenLink &other) : ComponentOf<TweenLink>(other) {}
    ~TweenLink() override;
    const char *TypeName() const override { return "TweenLink"; }
    int liveTweens = 0; // tweens pointing at this object's components
};

} // namespace host
