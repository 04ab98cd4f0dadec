#pragma once
// StillMerge: the models of a plan's still layer (see StillLayer) baked into a
// few world-space meshes, one per colour and winding, each drawn as a single
// instance placed nowhere (the identity) with that colour. A software
// renderer pays a fixed cost per instance of an instanced draw besides the
// triangles; the coin pile is ~650 small models. The baked vertices are the
// model matrix applied on the CPU, so the frame is the same but for the last
// bit of rounding. GL-free: the renderer and the benchmarks' limit frame
// upload the result.
#include <cstdint>
#include <functional>
#include <vector>

#include "host/render/FramePlan.h"
#include "host/render/PrimitiveMesh.h"

namespace host {

// One baked mesh: vertices [firstVertex, +vertexCount) with indices [firstIndex, +indexCount) counted
// from firstVertex (so each fits 16-bit indices), drawn with `instance` (the identity and a colour).
struct MergedChunk {
    MeshInstance instance;
    bool mirrored = false; // turned over as the batch it came from
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct MergedMeshes {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<MergedChunk> chunks;
    std::vector<uint32_t> chunkOf; // each instance's chunk, in the step's order (the merge's own)
};

// The mesh of a key, as BuildMesh makes it (kept by the caller: the merge asks for each batch's once).
using MeshDataOf = std::function<const MeshData &(const MeshKey &)>;

// Bakes the instances of `step`'s batches into `out` (emptied first; its lists keep their room).
void MergeStillMeshes(const FramePlan &plan, const DrawStep &step, const MeshDataOf &meshOf,
                      MergedMeshes &out);

} // namespace host
