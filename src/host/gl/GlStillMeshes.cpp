#include "host/gl/GlStillMeshes.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace host::gl {

bool GlStillMeshes::Plan(const FramePlan &plan, bool allowed, GlMeshCache &meshes) {
    if (!allowed) {
        return false;
    }
    uint64_t last = m_lastKey;
    m_lastKey = plan.still.key;
    const DrawStep *step = plan.StillStep();
    if (plan.still.key == 0 || !step) {
        return false;
    }
    if (plan.still.key != m_bakedKey) {
        // A layer seen for the first time may be gone the next frame (a coin came to rest
        // and the next is about to): its models are drawn until it has stayed a second frame.
        if (plan.still.key != last) {
            return false;
        }
        Bake(plan, *step, [&meshes](const MeshKey &key) -> const MeshData & { return meshes.Data(key); });
        m_bakedKey = plan.still.key;
    }
    return true;
}

void GlStillMeshes::Bake(const FramePlan &plan, const DrawStep &step, const MeshDataOf &meshOf) {
    MergeStillMeshes(plan, step, meshOf, m_merged);
    ++m_bakes;
    if (!m_vertices) {
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        m_vertices = buffers[0];
        m_indices = buffers[1];
        m_instances = buffers[2];
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_merged.vertices.size() * sizeof(MeshVertex)),
                 m_merged.vertices.data(), GL_STATIC_DRAW);
    // Each chunk's one instance is read from the chunk itself (the stride never matters for one).
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_merged.chunks.size() * sizeof(MergedChunk)),
                 m_merged.chunks.data(), GL_STATIC_DRAW);
    while (m_arrays.size() < m_merged.chunks.size()) {
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        m_arrays.push_back(vao);
    }
    for (size_t c = 0; c < m_merged.chunks.size(); ++c) {
        const MergedChunk &chunk = m_merged.chunks[c];
        glBindVertexArray(m_arrays[c]);
        GlMeshCache::PointVertices(m_vertices, chunk.firstVertex * sizeof(MeshVertex));
        GlMeshCache::PointInstances(m_instances, c * sizeof(MergedChunk) + offsetof(MergedChunk, instance));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_merged.indices.size() * sizeof(uint16_t)),
                 m_merged.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlStillMeshes::Draw() {
    for (size_t c = 0; c < m_merged.chunks.size(); ++c) {
        const MergedChunk &chunk = m_merged.chunks[c];
        glFrontFace(chunk.mirrored ? GL_CCW : GL_CW); // as the models' batches (see DrawMeshes)
        glBindVertexArray(m_arrays[c]);
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(chunk.indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<void *>(static_cast<size_t>(chunk.firstIndex) * sizeof(uint16_t)), 1);
    }
    glBindVertexArray(0);
}

GlStillMeshes::~GlStillMeshes() {
    if (m_vertices) {
        GLuint buffers[3] = {m_vertices, m_indices, m_instances};
        glDeleteBuffers(3, buffers);
    }
    if (!m_arrays.empty()) {
        glDeleteVertexArrays(static_cast<GLsizei>(m_arrays.size()), m_arrays.data());
    }
}

} // namespace host::gl
