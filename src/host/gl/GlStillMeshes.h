#pragma once
// GlStillMeshes: a plan's still layer (see StillLayer) drawn from its models
// baked into world-space meshes (StillMerge): a few draws of one instance
// each instead of one instance per model, while its picture (GlStillLayer) is
// being painted. Baked again, on the CPU and uploaded as plain vertex buffers,
// when the layer's models changed and the new set stayed for a second frame
// (a coin came to rest: the next frame may bring another); until then the
// step is drawn as its models. Needs a current context.
#include <vector>

#include "host/gl/GlMeshCache.h"
#include "host/render/StillMerge.h"

namespace host::gl {

class GlStillMeshes {
public:
    GlStillMeshes() = default;
    ~GlStillMeshes();
    GlStillMeshes(const GlStillMeshes &) = delete;
    GlStillMeshes &operator=(const GlStillMeshes &) = delete;

    // Once a frame: whether the plan's still step (if any) is drawn baked this frame, baking it
    // now when its models have stayed as they were last frame. `allowed` false draws the models
    // and keeps what is baked for when it is allowed again.
    bool Plan(const FramePlan &plan, bool allowed, GlMeshCache &meshes);
    // Bakes `step` of `plan` now and uploads it, whatever was baked before (`meshOf` gives each
    // batch's mesh).
    void Bake(const FramePlan &plan, const DrawStep &step, const MeshDataOf &meshOf);
    // The baked meshes, with the mesh program in use and its frame uniforms, depth test and culling set.
    void Draw();
    // Bakes since the start (for tests and benchmarks).
    int Bakes() const { return m_bakes; }

private:
    MergedMeshes m_merged;
    unsigned m_indices = 0;
    // One vertex array per chunk with a vertex and an instance buffer of its own, kept for the
    // next bake.
    std::vector<unsigned> m_arrays, m_vertices, m_instances;
    uint64_t m_lastKey = 0;  // the last frame's layer
    uint64_t m_bakedKey = 0; // the layer baked
    int m_bakes = 0;
};

} // namespace host::gl
