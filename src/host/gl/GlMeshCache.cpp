/*
 * Builds each mesh's buffers and vertex array on first use and draws it instanced. Draw and DrawAt
 * both go through Get for the mesh, Bind to aim its instance attributes and DrawBound to issue the
 * call; they differ in whether the instances are streamed for this batch or were sent earlier with
 * Upload. Each mesh remembers the buffer and offset it was last aimed at, so any code that
 * re-points its vertex array has to update that record.
 */
#include "host/gl/GlMeshCache.h"

#include <cstddef>
#include <epoxy/gl.h>
#include <utility>

namespace host::gl {

GlMeshCache::~GlMeshCache() {
    for (auto &[key, mesh] : m_meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    if (m_instanceBuffer) {
        glDeleteBuffers(1, &m_instanceBuffer);
    }
    // Slots that were never uploaded to are still 0, which glDeleteBuffers ignores.
    glDeleteBuffers(SLOTS, m_slots);
}

GlMeshCache::Mesh &GlMeshCache::Get(const MeshKey &key) {
    auto it = m_meshes.find(key);
    if (it != m_meshes.end()) {
        return it->second;
    }
    // Has to exist before the first mesh is built, because the new vertex array is pointed at it
    // below.
    if (!m_instanceBuffer) {
        glGenBuffers(1, &m_instanceBuffer);
    }
    MeshData data = BuildMesh(key);
    Mesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    PointVertices(mesh.vbo, 0);
    glGenBuffers(1, &mesh.ibo);
    // The index buffer binding is stored in the bound vertex array, so this must come before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    PointInstances(m_instanceBuffer, 0);
    glBindVertexArray(0);
    // Matches the PointInstances call above, with instancesAt still 0, so a first Draw does not
    // point the attributes again.
    mesh.instancesFrom = m_instanceBuffer;
    mesh.data = std::move(data);
    // References into a std::map stay valid as other meshes are added, so the returned mesh can be
    // held across later calls.
    return m_meshes.emplace(key, std::move(mesh)).first->second;
}

void GlMeshCache::PointVertices(unsigned buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void *>(offset + offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void *>(offset + offsetof(MeshVertex, normal)));
}

void GlMeshCache::PointInstances(unsigned buffer, size_t offset) {
    // Four model columns, three normal columns, colour.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each attribute is four floats, 16 bytes: i = 4 sets attribute 6 from byte 64, the first
    // normal column, and i = 7 sets attribute 9 from byte 112, the colour. MeshInstance must keep
    // this layout.
    for (int i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void *>(offset + static_cast<size_t>(i) * 16));
        glVertexAttribDivisor(2 + i, 1);
    }
}

size_t GlMeshCache::Draw(const MeshKey &key, const MeshInstance *instances, unsigned count) {
    if (count == 0) {
        return 0;
    }
    Mesh &mesh = Get(key);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances,
                 GL_STREAM_DRAW);
    Bind(mesh, m_instanceBuffer, 0);
    return DrawBound(mesh, count);
}

void GlMeshCache::Bind(Mesh &mesh, unsigned buffer, size_t offset) {
    glBindVertexArray(mesh.vao);
    if (mesh.instancesFrom != buffer || mesh.instancesAt != offset) {
        PointInstances(buffer, offset);
        mesh.instancesFrom = buffer;
        mesh.instancesAt = offset;
    }
}

size_t GlMeshCache::DrawBound(const Mesh &mesh, unsigned count) {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
    // An index count of 36 and 10 instances give 12 * 10 = 120 triangles.
    return static_cast<size_t>(mesh.indexCount / 3) * count;
}

void GlMeshCache::Upload(int slot, const MeshInstance *instances, size_t count) {
    if (!m_slots[slot]) {
        glGenBuffers(1, &m_slots[slot]);
    }
    // New data goes into the same buffer name, so vertex arrays already aimed at this slot stay
    // valid. The slot index is not checked against SLOTS.
    glBindBuffer(GL_ARRAY_BUFFER, m_slots[slot]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances,
                 GL_STREAM_DRAW);
}

size_t GlMeshCache::DrawAt(const MeshKey &key, int slot, size_t first, unsigned count) {
    if (count == 0) {
        return 0;
    }
    Mesh &mesh = Get(key);
    // The draw call has no first-instance argument, so the start is given as a byte offset in the
    // attributes.
    Bind(mesh, m_slots[slot], first * sizeof(MeshInstance));
    return DrawBound(mesh, count);
}

} // namespace host::gl
