#pragma once
// GlMeshCache: one vertex array per primitive mesh, built the first time a
// mesh is drawn. Instances (model matrix, normal matrix, colour) come from a
// per-instance buffer that each batch streams into (Draw), or from a part's
// instances sent at once and drawn by offset (Upload, DrawAt: the renderer's
// frames); a mesh's vertex array is re-pointed only when its instances move to
// another buffer or offset. The meshes' vertices are kept on the CPU too, for
// baking still models (StillMerge). Needs a current context.
#include <cstddef>
#include <map>

#include "host/render/FramePlan.h"
#include "host/render/PrimitiveMesh.h"

namespace host::gl {

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache &) = delete;
    GlMeshCache &operator=(const GlMeshCache &) = delete;

    // Draws `count` instances starting at `instances` with the mesh of `key`; the triangles drawn.
    size_t Draw(const MeshKey &key, const MeshInstance *instances, unsigned count);
    // A part's instances sent at once into buffer `slot` (0..SLOTS-1), then drawn from it by offset:
    // one upload a part instead of one a batch.
    static constexpr int SLOTS = 3;
    void Upload(int slot, const MeshInstance *instances, size_t count);
    size_t DrawAt(const MeshKey &key, int slot, size_t first, unsigned count);
    // Triangles of one instance of `key`'s mesh (built if new).
    size_t Triangles(const MeshKey &key) { return static_cast<size_t>(Get(key).indexCount / 3); }
    int MeshCount() const { return static_cast<int>(m_meshes.size()); }
    // Builds the mesh of `key` now if it was not yet (ahead of its first draw).
    void Prepare(const MeshKey &key) { Get(key); }
    // The mesh of `key` as built (made and uploaded now if it was not yet).
    const MeshData &Data(const MeshKey &key) { return Get(key).data; }
    // The bound vertex array's mesh attributes (0, 1: MeshVertex) and per-instance ones (2..9:
    // MeshInstance, one per instance) read from `buffer` at `offset` bytes.
    static void PointVertices(unsigned buffer, size_t offset);
    static void PointInstances(unsigned buffer, size_t offset);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        MeshData data;
        unsigned instancesFrom = 0; // the buffer and offset its instance attributes read
        size_t instancesAt = 0;
    };
    Mesh &Get(const MeshKey &key);
    // Binds the mesh's vertex array with its instance attributes reading `buffer` from `offset`.
    static void Bind(Mesh &mesh, unsigned buffer, size_t offset);
    size_t DrawBound(const Mesh &mesh, unsigned count);

    std::map<MeshKey, Mesh> m_meshes;
    unsigned m_instanceBuffer = 0;
    unsigned m_slots[SLOTS] = {};
};

} // namespace host::gl
