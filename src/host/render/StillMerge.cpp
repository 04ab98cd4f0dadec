/*
 * Bakes the mesh instances of one draw step into shared vertex and index arrays, already
 * transformed by their model matrices, split into chunks of one colour and winding. A first walk
 * over the batches picks each instance's chunk and adds up the sizes; a second fills the arrays.
 * Both must visit the instances in the same order, because chunkOf is written by the first and
 * read back one by one in the second.
 */
#include "host/render/StillMerge.h"

#include <limits>

#include "host/render/Headroom.h"

namespace host {

namespace {

constexpr uint32_t MOST_VERTICES = std::numeric_limits<uint16_t>::max() + 1u; // 16-bit indices

// The chunk an instance of `data` joins: the last one of its colour and winding with room left, or a new one.
uint32_t ChunkFor(MergedMeshes &out, const MeshInstance &instance, bool mirrored, const MeshData &data) {
    // Counts down without going below zero, so an empty list is simply skipped. Only the newest
    // chunk of a look can have been left open, so the search ends at the first match.
    for (uint32_t c = static_cast<uint32_t>(out.chunks.size()); c-- > 0;) {
        MergedChunk &chunk = out.chunks[c];
        if (chunk.instance.color == instance.color && chunk.mirrored == mirrored) {
            if (chunk.vertexCount + data.vertices.size() <= MOST_VERTICES) {
                return c;
            }
            break; // full: a new one of the same look
        }
    }
    MergedChunk chunk;
    chunk.instance.color = instance.color;
    // The vertices' normals are turned while merging, so the chunk's own normal matrix is the
    // identity.
    chunk.instance.normal0 = {1.0f, 0.0f, 0.0f, 0.0f};
    chunk.instance.normal1 = {0.0f, 1.0f, 0.0f, 0.0f};
    chunk.instance.normal2 = {0.0f, 0.0f, 1.0f, 0.0f};
    chunk.mirrored = mirrored;
    out.chunks.push_back(chunk);
    return static_cast<uint32_t>(out.chunks.size() - 1);
}

} // namespace

void MergeStillMeshes(const FramePlan &plan, const DrawStep &step, const MeshDataOf &meshOf,
                      MergedMeshes &out) {
    ClearWithHeadroom(out.chunks);
    ClearWithHeadroom(out.vertices);
    ClearWithHeadroom(out.indices);
    ClearWithHeadroom(out.chunkOf);
    // First the sizes of the chunks, so each one's vertices and indices lie together.
    for (uint32_t b = step.first; b < step.first + step.count; ++b) {
        const MeshBatch &batch = plan.batches[b];
        const MeshData &data = meshOf(batch.key);
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            uint32_t c = ChunkFor(out, plan.instances[i], batch.mirrored, data);
            out.chunkOf.push_back(c);
            // Taken after ChunkFor, which may add a chunk and so move the others in memory.
            MergedChunk &chunk = out.chunks[c];
            chunk.vertexCount += static_cast<uint32_t>(data.vertices.size());
            chunk.indexCount += static_cast<uint32_t>(data.indices.size());
        }
    }
    // Running totals give each chunk its start: chunks of 24 and 36 vertices begin at 0 and 24,
    // and the array holds 60.
    uint32_t vertices = 0, indices = 0;
    for (MergedChunk &chunk : out.chunks) {
        chunk.firstVertex = vertices;
        chunk.firstIndex = indices;
        vertices += chunk.vertexCount;
        indices += chunk.indexCount;
        chunk.vertexCount = chunk.indexCount = 0; // counted again as they fill
    }
    out.vertices.resize(vertices);
    out.indices.resize(indices);
    // Then the same walk places each instance's vertices in its chunk.
    const uint32_t *chunkOf = out.chunkOf.data();
    for (uint32_t b = step.first; b < step.first + step.count; ++b) {
        const MeshBatch &batch = plan.batches[b];
        const MeshData &data = meshOf(batch.key);
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            const MeshInstance &instance = plan.instances[i];
            MergedChunk &chunk = out.chunks[*chunkOf++];
            // normal0 to normal2 are the columns of the normal matrix; their fourth component is
            // dropped.
            glm::mat3 normal(glm::vec3(instance.normal0), glm::vec3(instance.normal1),
                             glm::vec3(instance.normal2));
            MeshVertex *to = &out.vertices[chunk.firstVertex + chunk.vertexCount];
            for (const MeshVertex &v : data.vertices) {
                *to++ = {glm::vec3(instance.model * glm::vec4(v.position, 1.0f)), normal * v.normal};
            }
            // Indices count from the chunk's first vertex, not the array's, which keeps them
            // within 16 bits. With 24 vertices already in the chunk, a mesh's index 3 becomes 27.
            // vertexCount may therefore grow only after this loop.
            uint16_t *index = &out.indices[chunk.firstIndex + chunk.indexCount];
            for (uint16_t at : data.indices) {
                *index++ = static_cast<uint16_t>(at + chunk.vertexCount);
            }
            chunk.vertexCount += static_cast<uint32_t>(data.vertices.size());
            chunk.indexCount += static_cast<uint32_t>(data.indices.size());
        }
    }
}

} // namespace host
