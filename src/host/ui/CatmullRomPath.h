#pragma once
// A Catmull-Rom curve through a list of points, sampled at constant speed:
// each segment is split into `resolution` pieces to measure its length, so
// Evaluate(t) moves evenly along the whole curve. Evaluate(0) is the first
// point and Evaluate(1) exactly the last.
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace host {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // At least one point; fewer than 2 gives a curve that stays put.
    // resolution is clamped to [1, 100].
    void Build(std::span<const glm::vec3> points, int resolution = 10);

    glm::vec3 Evaluate(float t) const;
    float Length() const { return m_length; }
    bool Empty() const { return m_points.empty(); }

private:
    glm::vec3 SegmentPoint(int segment, float u) const;

    std::vector<glm::vec3> m_points;
    std::vector<float> m_cumulative; // arc length at each sample, (segments * resolution + 1) entries
    int m_resolution = 10;
    float m_length = 0;
};

} // namespace host
