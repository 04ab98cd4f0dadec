#include "host/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <tuple>

namespace host {

namespace {

// Segments around and rings pole to pole (even: a capsule splits them), and the steps of a
// rounded box's rounded edge, per detail level. Low-poly: vertex work is the software
// renderer's main-thread cost.
struct Detail {
    int segments, rings, arc;
};
constexpr Detail DETAILS[MESH_DETAIL_LEVELS] = {{16, 8, 2}, {12, 6, 1}, {8, 4, 1}};
constexpr float PI = glm::pi<float>();

float Quantise(float v) { return std::round(v * 100.0f) / 100.0f; }

class Builder {
public:
    explicit Builder(MeshData &mesh) : m_mesh(mesh) {}
    uint16_t Vertex(const glm::vec3 &p, const glm::vec3 &n) {
        m_mesh.vertices.push_back({p, n});
        return static_cast<uint16_t>(m_mesh.vertices.size() - 1);
    }
    // Adds the triangle so its winding faces `outward`; one with no area (a grid's row at a pole,
    // a cone's side at its tip) is left out: it covers no pixel, but the software renderer still
    // shades its corners and sets it up.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, const glm::vec3 &outward) {
        const auto &v = m_mesh.vertices;
        glm::vec3 ab = v[b].position - v[a].position, ac = v[c].position - v[a].position;
        glm::vec3 n = glm::cross(ab, ac);
        float edge = std::max({glm::dot(ab, ab), glm::dot(ac, ac), glm::dot(ac - ab, ac - ab)});
        if (!(glm::dot(n, n) > 1e-12f * edge * edge)) {
            return;
        }
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
        }
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }
    // A quad a-b-c-d (in order around its edge), wound by the average of its normals.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        const auto &v = m_mesh.vertices;
        glm::vec3 out = v[a].normal + v[b].normal + v[c].normal + v[d].normal;
        Triangle(a, b, c, out);
        Triangle(a, c, d, out);
    }
    // A grid of (cols + 1) x (rows + 1) vertices from `at(i, j)`, returned first index.
    template <class F> void Grid(int cols, int rows, F at) {
        auto first = static_cast<uint16_t>(m_mesh.vertices.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                auto [p, n] = at(i, j);
                Vertex(p, n);
            }
        }
        auto idx = [&](int i, int j) { return static_cast<uint16_t>(first + j * (cols + 1) + i); };
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                Quad(idx(i, j), idx(i + 1, j), idx(i + 1, j + 1), idx(i, j + 1));
            }
        }
    }
    // A flat disc at height y facing `up` (+1 or -1): a fan from its first rim vertex, without a
    // centre (two triangles fewer; every triangle costs the software renderer, whatever its size).
    void Disc(float y, float radius, float up, int segments) {
        glm::vec3 n(0.0f, up, 0.0f);
        auto first = static_cast<uint16_t>(m_mesh.vertices.size());
        for (int i = 0; i < segments; ++i) {
            float a = 2.0f * PI * i / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int i = 1; i + 1 < segments; ++i) {
            Triangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1), n);
        }
    }

private:
    MeshData &m_mesh;
};

using PN = std::pair<glm::vec3, glm::vec3>;

glm::vec3 Ring(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

void BuildBox(Builder &b) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            b.Grid(1, 1, [&](int i, int j) {
                glm::vec3 p = n * 0.5f;
                p[u] = i - 0.5f;
                p[v] = j - 0.5f;
                return PN{p, n};
            });
        }
    }
}

void BuildPlane(Builder &b) {
    b.Grid(1, 1, [](int i, int j) { return PN{{i - 0.5f, 0.0f, j - 0.5f}, {0.0f, 1.0f, 0.0f}}; });
}

void BuildSphere(Builder &b, const Detail &d) {
    b.Grid(d.segments, d.rings, [&](int i, int j) {
        float lat = PI * j / d.rings - PI * 0.5f;
        glm::vec3 n = Ring(2.0f * PI * i / d.segments) * std::cos(lat) + glm::vec3(0.0f, std::sin(lat), 0.0f);
        return PN{n * 0.5f, n};
    });
}

void BuildCylinder(Builder &b, const Detail &d) {
    b.Grid(d.segments, 1, [&](int i, int j) {
        glm::vec3 n = Ring(2.0f * PI * i / d.segments);
        return PN{n * 0.5f + glm::vec3(0.0f, j - 0.5f, 0.0f), n};
    });
    b.Disc(0.5f, 0.5f, 1.0f, d.segments);
    b.Disc(-0.5f, 0.5f, -1.0f, d.segments);
}

void BuildCone(Builder &b, const Detail &d) {
    b.Grid(d.segments, 1, [&](int i, int j) {
        // The tip is repeated per segment so every side keeps its own normal.
        glm::vec3 ring = Ring(2.0f * PI * (i + 0.5f * j) / d.segments);
        glm::vec3 n = glm::normalize(ring + glm::vec3(0.0f, 0.5f, 0.0f));
        glm::vec3 p = j == 0 ? ring * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f) : glm::vec3(0.0f, 0.5f, 0.0f);
        return PN{p, n};
    });
    b.Disc(-0.5f, 0.5f, -1.0f, d.segments);
}

// Radius 0.5, total height `height` (>= 1): two half spheres joined by a tube.
void BuildCapsule(Builder &b, float height, const Detail &d) {
    float half = std::max(0.0f, height * 0.5f - 0.5f);
    b.Grid(d.segments, d.rings + 1, [&](int i, int j) {
        // Rows 0..rings/2 are the lower cap, the rest the upper one.
        int row = j <= d.rings / 2 ? j : j - 1;
        float lat = PI * row / d.rings - PI * 0.5f;
        glm::vec3 n = Ring(2.0f * PI * i / d.segments) * std::cos(lat) + glm::vec3(0.0f, std::sin(lat), 0.0f);
        float y = j <= d.rings / 2 ? -half : half;
        return PN{n * 0.5f + glm::vec3(0.0f, y, 0.0f), n};
    });
}

// Outer radius 0.5 in the XZ plane, tube radius `tube`.
void BuildTorus(Builder &b, float tube, const Detail &d) {
    float ring = 0.5f - tube;
    b.Grid(d.segments, d.rings, [&](int i, int j) {
        glm::vec3 dir = Ring(2.0f * PI * i / d.segments);
        float a = 2.0f * PI * j / d.rings;
        glm::vec3 n = dir * std::cos(a) + glm::vec3(0.0f, std::sin(a), 0.0f);
        return PN{dir * ring + n * tube, n};
    });
}

// A box of half extents `e` with edges rounded by `r`: points on the box
// surface, pushed onto the rounded shell around the inner box.
void BuildRoundedBox(Builder &b, const glm::vec3 &e, float r, int arc) {
    auto coords = [&](float ext) {
        std::vector<float> c;
        float inner = ext - r;
        for (int k = 0; k <= arc; ++k) {
            c.push_back(-inner - r * std::cos(0.5f * PI * k / arc));
        }
        for (int k = 0; k <= arc; ++k) {
            c.push_back(inner + r * std::sin(0.5f * PI * k / arc));
        }
        return c;
    };
    std::vector<float> axes[3] = {coords(e.x), coords(e.y), coords(e.z)};
    glm::vec3 inner = e - glm::vec3(r);
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int cols = static_cast<int>(axes[u].size()) - 1, rows = static_cast<int>(axes[v].size()) - 1;
            b.Grid(cols, rows, [&](int i, int j) {
                glm::vec3 p;
                p[axis] = side * e[axis];
                p[u] = axes[u][i];
                p[v] = axes[v][j];
                glm::vec3 q = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - q;
                float len = glm::length(d);
                glm::vec3 n = len > 1e-6f ? d / len : glm::vec3(0.0f);
                if (len <= 1e-6f) {
                    n[axis] = side;
                }
                return PN{q + n * r, n};
            });
        }
    }
}

} // namespace

bool MeshKey::operator<(const MeshKey &o) const {
    return std::tie(kind, shape.x, shape.y, shape.z, shape.w, detail) <
           std::tie(o.kind, o.shape.x, o.shape.y, o.shape.z, o.shape.w, o.detail);
}

int MeshDetailFor(float radiusPx) {
    // A ring of n segments strays r (1 - cos(pi / n)) from its circle: under a pixel at these radii.
    if (!(radiusPx < 26.0f)) {
        return 0; // and anything broken: full detail
    }
    return radiusPx < 12.0f ? 2 : 1;
}

MeshPlacement PlaceMesh(PrimitiveKind kind, const glm::vec3 &size, float radius) {
    MeshPlacement out;
    out.key.kind = kind;
    out.scale = size;
    switch (kind) {
    case PrimitiveKind::RoundedBox: {
        glm::vec3 s(Quantise(std::max(size.x, 0.01f)), Quantise(std::max(size.y, 0.01f)),
                    Quantise(std::max(size.z, 0.01f)));
        float minHalf = std::min({s.x, s.y, s.z}) * 0.5f;
        float r = Quantise(std::clamp(radius, 0.0f, minHalf));
        out.key.shape = {s, r};
        out.scale = size / s;
        break;
    }
    case PrimitiveKind::Capsule: {
        float ratio = Quantise(std::max(1.0f, size.y / std::max(size.x, 1e-4f)));
        out.key.shape = {ratio, 0, 0, 0};
        out.scale = {size.x, size.y / ratio, size.z};
        break;
    }
    case PrimitiveKind::Torus: {
        float ratio = Quantise(std::clamp(size.y / std::max(size.x, 1e-4f), 0.02f, 1.0f));
        out.key.shape = {ratio, 0, 0, 0};
        out.scale = {size.x, size.y / ratio, size.z};
        break;
    }
    default:
        break;
    }
    return out;
}

MeshData BuildMesh(const MeshKey &key) {
    MeshData mesh;
    Builder b(mesh);
    const Detail &d = DETAILS[std::clamp(key.detail, 0, MESH_DETAIL_LEVELS - 1)];
    switch (key.kind) {
    case PrimitiveKind::Box:
        BuildBox(b);
        break;
    case PrimitiveKind::RoundedBox: {
        glm::vec3 e = glm::vec3(key.shape) * 0.5f;
        if (e.x <= 0.0f || e.y <= 0.0f || e.z <= 0.0f) {
            e = glm::vec3(0.5f);
        }
        float r = std::clamp(key.shape.w, 0.0f, std::min({e.x, e.y, e.z}));
        BuildRoundedBox(b, e, r, d.arc);
        break;
    }
    case PrimitiveKind::Sphere:
        BuildSphere(b, d);
        break;
    case PrimitiveKind::Cylinder:
        BuildCylinder(b, d);
        break;
    case PrimitiveKind::Cone:
        BuildCone(b, d);
        break;
    case PrimitiveKind::Capsule:
        BuildCapsule(b, std::max(1.0f, key.shape.x), d);
        break;
    case PrimitiveKind::Torus:
        BuildTorus(b, std::clamp(key.shape.x, 0.02f, 1.0f) * 0.5f, d);
        break;
    case PrimitiveKind::Plane:
        BuildPlane(b);
        break;
    }
    return mesh;
}

} // namespace host
