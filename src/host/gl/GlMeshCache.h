#pragma once
// GlMeshCache: one vertex array per primitive mesh, built the first time a
// mesh is drawn, sharing a per-instance buffer (model matrix, normal matrix,
// colour) that each batch streams into. Needs a current context.
#include <map>

#include "host/render/FramePlan.h"

namespace host::gl {

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache &) = delete;
    GlMeshCache &operator=(const GlMeshCache &) = delete;

    // Draws `count` instances starting at `instances` with the mesh of `key`.
    void Draw(const MeshKey &key, const MeshInstance *instances, unsigned count);
    int MeshCount() const { return static_cast<int>(m_meshes.size()); }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    const Mesh &Get(const MeshKey &key);

    std::map<MeshKey, Mesh> m_meshes;
    unsigned m_instanceBuffer = 0;
};

} // namespace host::gl
