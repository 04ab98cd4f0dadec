#include "host/Random.h"

namespace host {

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, max);
    return dist(m_engine);
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    float v = dist(m_engine);
    return v < max ? v : min;
}

} // namespace host
