#include "host/GameTime.h"

#include <limits>

namespace host {

void GameTime::Advance(float realDelta) {
    // A clock that jumps back or a broken measurement must not poison every later time.
    if (!(realDelta >= 0) || realDelta == std::numeric_limits<float>::infinity()) {
        realDelta = 0;
    }
    m_unscaledDelta = realDelta;
    m_unscaledTime += realDelta;
    m_delta = m_paused ? 0.0f : realDelta * m_scale;
    m_time += m_delta;
    ++m_frames;
}

} // namespace host
