#pragma once
// Clips the object's children to its rect, for drawing and for hits (the
// viewport of a scroll list). No template fields.
#include "host/scene/Component.h"

namespace host {

class RectMask2D : public ComponentOf<RectMask2D> {
public:
    const char *TypeName() const override { return "RectMask2D"; }
};

} // namespace host
