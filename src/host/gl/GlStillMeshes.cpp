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
    if (!m_indices) {
        glGenBuffers(1, &m_indices);
    }
    while (m_arrays.size() < m_merged.chunks.size()) {
        GLuint vao = 0, buffers[2] = {};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        m_arrays.push_back(vao);
        m_vertices.push_back(buffers[0]);
        m_instances.push_back(buffers[1]);
    }
    glBindVertexArray(0);
    // Each chunk's vertices and its one instance in buffers of their own, read from their start:
    // its vertex array is then laid out exactly as a model's (GlMeshCache), so its draws use the
    // models' compiled vertex state (read from offsets into shared buffers, some chunks compiled
    // a state of their own in play: 30-45 ms in their frame with no shader cache).
    for (size_t c = 0; c < m_merged.chunks.size(); ++c) {
        const MergedChunk &chunk = m_merged.chunks[c];
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices[c]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(chunk.vertexCount * sizeof(MeshVertex)),
                     m_merged.vertices.data() + chunk.firstVertex, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, m_instances[c]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(MeshInstance), &chunk.instance, GL_STATIC_DRAW);
        glBindVertexArray(m_arrays[c]);
        GlMeshCache::PointVertices(m_vertices[c], 0);
        GlMeshCache::PointInstances(m_instances[c], 0);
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
    if (m_indices) {
        glDeleteBuffers(1, &m_indices);
    }
    if (!m_arrays.empty()) {
        glDeleteVertexArrays(static_cast<GLsizei>(m_arrays.size()), m_arrays.data());
        glDeleteBuffers(static_cast<GLsizei>(m_vertices.size()), m_vertices.data());
        glDeleteBuffers(static_cast<GLsizei>(m_instances.size()), m_instances.data());
    }
}

} // namespace host::gl
