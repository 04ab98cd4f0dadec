#include "host/GameTime.h"

namespace host {

void GameTime::Advance(float realDelta) {
    if (realDelta < 0) {
        realDelta = 0;
    }
    m_unscaledDelta = realDelta;
    m_unscaledTime += realDelta;
    m_delta = m_paused ? 0.0f : realDelta * m_scale;
    m_time += m_delta;
    ++m_frames;
}

} // namespace host
