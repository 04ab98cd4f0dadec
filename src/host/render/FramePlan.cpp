/*
 * Empties a plan for the next frame and looks up its still step. The light and the pixel size are
 * left as they were, so they carry over until set again.
 */
#include "host/render/FramePlan.h"

#include "host/render/Headroom.h"

namespace host {

void FramePlan::Reset() {
    ClearWithHeadroom(passes);
    ClearWithHeadroom(steps);
    ClearWithHeadroom(instances);
    ClearWithHeadroom(batches);
    ClearWithHeadroom(shadows);
    ClearWithHeadroom(quads);
    ClearWithHeadroom(hiddenMeshes);
    culled = 0;
    still = StillLayer{};
    drawCalls = 0;
}

// A linear scan: the pointer aims into `steps`, so adding steps or calling Reset can invalidate
// it.
const DrawStep *FramePlan::StillStep() const {
    for (const DrawStep &step : steps) {
        if (step.kind == DrawStep::Kind::StillMeshes) {
            return &step;
        }
    }
    return nullptr;
}

} // namespace host
