/*
 * Builds a table of arc lengths along the curve, then uses it to turn a fraction of the total
 * length into a segment and a local parameter. Build must run again whenever the points change,
 * because Evaluate relies on the stored copy and table.
 */
#include "host/ui/CatmullRomPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace host {

void CatmullRomPath::Build(std::span<const glm::vec3> points, int resolution) {
    m_points.assign(points.begin(), points.end());
    m_resolution = std::clamp(resolution, 1, 100);
    // Cleared before the early return, so a rebuild with too few points leaves no old table or
    // length behind.
    m_cumulative.clear();
    m_length = 0;
    if (m_points.size() < 2) {
        return;
    }
    int segments = static_cast<int>(m_points.size()) - 1;
    m_cumulative.reserve(static_cast<size_t>(segments * m_resolution + 1));
    m_cumulative.push_back(0.0f);
    glm::vec3 prev = m_points.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= m_resolution; ++i) {
            glm::vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(m_resolution));
            // Length is summed over straight chords, so a higher resolution gives a closer measure
            // and more even speed.
            m_length += glm::length(p - prev);
            m_cumulative.push_back(m_length);
            prev = p;
        }
    }
}

// Needs segment + 1 to be a valid point index. u 0 yields p1 and u 1 yields p2; the outer points
// only shape the tangents.
glm::vec3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    int last = static_cast<int>(m_points.size()) - 1;
    const glm::vec3 &p1 = m_points[static_cast<size_t>(segment)];
    const glm::vec3 &p2 = m_points[static_cast<size_t>(segment + 1)];
    // Mirrored end points give the curve a natural start and finish.
    glm::vec3 p0 = segment > 0 ? m_points[static_cast<size_t>(segment - 1)] : p1 + (p1 - p2);
    glm::vec3 p3 = segment + 2 <= last ? m_points[static_cast<size_t>(segment + 2)] : p2 + (p2 - p1);
    float u2 = u * u;
    float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::Evaluate(float t) const {
    if (m_points.empty()) {
        return glm::vec3(0.0f);
    }
    // The negated comparison sends NaN to the first point as well.
    if (m_points.size() < 2 || !(t > 0.0f)) {
        return m_points.front();
    }
    // The length is zero when all samples coincide, which would leave nothing to search.
    if (t >= 1.0f || m_length <= 0.0f) {
        return t >= 1.0f ? m_points.back() : m_points.front();
    }
    float target = t * m_length;
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
    // Keeps hi within 1 and the last entry, so lo is valid and the segment below stays in range
    // even if rounding pushes target to the end.
    size_t hi = static_cast<size_t>(std::clamp<std::ptrdiff_t>(
        it - m_cumulative.begin(), 1, static_cast<std::ptrdiff_t>(m_cumulative.size()) - 1));
    size_t lo = hi - 1;
    float span = m_cumulative[hi] - m_cumulative[lo];
    float frac = span > 0.0f ? (target - m_cumulative[lo]) / span : 0.0f;
    // Each segment owns m_resolution table steps: at resolution 10, lo 13 is segment 1, and frac
    // 0.5 gives u = 3.5 / 10 = 0.35.
    int segment = static_cast<int>(lo) / m_resolution;
    float u =
        (static_cast<float>(static_cast<int>(lo) % m_resolution) + frac) / static_cast<float>(m_resolution);
    return SegmentPoint(segment, u);
}

} // namespace host
