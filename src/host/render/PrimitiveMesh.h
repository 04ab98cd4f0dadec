#pragma once
// PrimitiveMesh: the triangle meshes of the primitive model kinds, generated
// once on the CPU with their normals. Meshes are built in the world's own
// convention; every triangle (a, b, c) has cross(b - a, c - a) pointing out
// of the solid, which the renderer's mirror into OpenGL turns clockwise.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "host/render/MeshRenderer.h"

namespace host {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// The mesh to draw a MeshRenderer with, and how it is placed: kinds whose
// form keeps its proportions use a unit mesh (extent 1) scaled by `size`;
// the others (rounded box, capsule, torus) get a mesh of their own per shape,
// identified by `shape`, and a scale that maps it onto `size`.
struct MeshKey {
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::vec4 shape{0.0f};
    int detail = 0; // 0 full; higher: fewer segments, for models drawn small
    bool operator==(const MeshKey &o) const {
        return kind == o.kind && shape == o.shape && detail == o.detail;
    }
    bool operator<(const MeshKey &o) const;
};

struct MeshPlacement {
    MeshKey key;
    glm::vec3 scale{1.0f};
};

// Shape parameters are quantised so near-equal shapes share one mesh (at full detail).
MeshPlacement PlaceMesh(PrimitiveKind kind, const glm::vec3 &size, float radius);
// The detail level for a model whose round outline (a sphere's, a cylinder's ring) has a radius of
// `radiusPx` window pixels: a sphere has 224 triangles at full detail, 120 at level 1 (under 26
// pixels), 48 at level 2 (under 12); 16, 12 and 8 segments around. Boxes and planes have no levels.
// Meshes hold no triangle without area (a grid row at a pole, a cone side at its tip).
int MeshDetailFor(float radiusPx);
constexpr int MESH_DETAIL_LEVELS = 3;
// Builds the mesh for a key; segment counts are fixed per detail level for the low-poly look.
MeshData BuildMesh(const MeshKey &key);

} // namespace host
