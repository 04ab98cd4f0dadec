#include "host/render/FramePlan.h"

namespace host {

void FramePlan::Reset() {
    passes.clear();
    steps.clear();
    instances.clear();
    batches.clear();
    shadows.clear();
    quads.clear();
    culled = 0;
    drawCalls = 0;
}

} // namespace host
