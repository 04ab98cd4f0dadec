#pragma once
// FrameBuilder: turns the live scene into a FramePlan. Cameras draw in
// ascending depth; each draws the models on its layers (frustum-culled,
// opaque ones grouped by mesh so a group is one instanced draw, see-through
// ones far to near; models marked cacheWhenStill that lay still since the last
// frame as a still layer of their own, see StillLayer), the blob shadows under them, the gradient
// backdrops, the see-through models, the particles, world sprites and 3D labels, then the world-space
// canvases on its layers. Last the UI camera (orthographic, 10
// units high, looking along +Z from the origin) draws the screen canvases on top, with the 3D models placed
// inside them in their order. Models under a canvas are never drawn by the scene cameras.
#include <cstdint>
#include <utility>
#include <vector>

#include "host/render/ComponentRoles.h"
#include "host/render/FramePlan.h"
#include "host/render/GlyphLayout.h"
#include "host/render/QuadRuns.h"
#include "host/render/SceneEffects.h"
#include "host/render/UiBuilder.h"

namespace host {

class Scene;
class GameObject;
class Camera;
class MeshRenderer;
class Light;
class Canvas;
class RenderAssets;

class FrameBuilder {
public:
    FrameBuilder() = default;
    FrameBuilder(const FrameBuilder &) = delete; // its producers hold references to its parts
    FrameBuilder &operator=(const FrameBuilder &) = delete;
    // `assets` places sprites and glyphs; null leaves them out (shapes and models still draw).
    void Build(const Scene &scene, int pixelWidth, int pixelHeight, RenderAssets *assets, FramePlan &out);
    // Build in steps, so a renderer can issue the scene cameras' models while the rest is built on
    // another thread: BuildScene makes the scene cameras' passes (and finds the screen canvases);
    // with `leaveWorld` and a single scene camera it stops after the camera's opaque models and
    // returns true, and AddWorld then adds the rest of that camera's pass (the models' shadows,
    // backdrops, see-through models, effects and world canvases) to `out`: the same plan (its pass
    // goes on) or one of its own (reset, with the same pixel size: a pass of the same camera that
    // clears nothing). AddScreen then adds the screen canvases' pass to `out`, the same plan or one
    // of its own. Nothing else may use this builder between.
    bool BuildScene(const Scene &scene, int pixelWidth, int pixelHeight, RenderAssets *assets, FramePlan &out,
                    bool leaveWorld = false);
    void AddWorld(RenderAssets *assets, FramePlan &out);
    void AddScreen(RenderAssets *assets, FramePlan &out);
    int CachedTextCount() const { return m_glyphs.CachedTextCount(); }
    // Sprite quads cut to the part that reads inked texels (default), or drawn whole (tests and
    // benchmarks compare the two; see QuadRuns::PushRect).
    void SetInkedSprites(bool on) { m_runs.SetInkedSprites(on); }

private:
    struct Item {
        MeshKey key;
        MeshInstance instance;
        float distance = 0.0f;
        bool transparent = false;
        bool shadow = false;
        bool mirrored = false;
        glm::vec3 footprint{0.0f}; // world centre x, bottom y, centre z
        float top = 0.0f;          // world top y
        glm::vec2 halfSize{0.0f};  // world half extents in x and z
        const MeshRenderer *source = nullptr;
        glm::mat4 box{1.0f};    // the object's box: a unit cube under this
        bool cacheable = false; // marked cacheWhenStill, opaque
        bool still = false;     // and placed as in the last frame: in the still layer
        uint64_t look = 0;      // cacheable: LookOf its mesh and instance
    };
    // A cacheable model's look in one frame (its placement, colour and mesh), to tell it kept still.
    struct Snapshot {
        const MeshRenderer *mesh;
        uint64_t look;
        bool operator<(const Snapshot &o) const { return mesh < o.mesh; }
    };

    void Survey(const GameObject &object, bool inCanvas, bool inDrawnCanvas);
    void AddModel(const MeshRenderer &mesh, const Camera &camera);
    // The pass's still layer: which cacheable models kept still since the last frame, its key and rect.
    void MarkStill(FramePlan &out);
    glm::ivec4 StillRect(const FramePlan &out) const;
    // The pass's opaque models (and their shadows), then, after the backdrop, its see-through ones.
    void EmitModels(FramePlan &out, bool withShadows);
    void EmitSeeThrough(FramePlan &out);
    // Each opaque item's mesh ranked among the pass's distinct meshes in MeshKey order (m_rankOf).
    void RankMeshes();
    void EmitSteps(FramePlan &out, size_t from, size_t end);
    void EmitShadows(FramePlan &out);
    // Shadows: the opaque models by the XZ cells they cover, and the highest top under a model (-1e30: none).
    void IndexReceivers();
    float HighestTopBelow(const Item &item) const;
    void AddPass(FramePlan &out, const Camera &camera, float aspect);
    // A camera's pass after its opaque models (into out's last pass), with `shadows` their shadows first.
    void AddWorldPart(FramePlan &out, RenderAssets *assets, const Camera &camera, bool shadows);

    // The quad producers share one pass being built and one glyph layout cache.
    QuadRuns m_runs;
    GlyphLayout m_glyphs;
    UiBuilder m_ui{m_runs, m_glyphs};
    SceneEffects m_effects{m_runs, m_glyphs};
    ComponentRoles m_roles; // what the walk looks for, by component class
    std::vector<Camera *> m_cameras;
    const Camera *m_worldLeft = nullptr;        // the camera whose world part BuildScene left for AddWorld
    CameraPass m_worldPass;                     // and its pass
    std::vector<const MeshRenderer *> m_meshes; // outside canvases, in scene order
    std::vector<const GameObject *> m_effectObjects; // the same, with particles, sprites or labels
    std::vector<const Canvas *> m_screenCanvases, m_worldCanvases; // outermost drawn ones, in scene order
    const Light *m_light = nullptr;
    std::vector<Item> m_items;
    std::vector<Snapshot> m_looks, m_lastLooks; // sorted by model, this frame's and the last
    uint64_t m_stillKey = 0;                    // the last still layer's key and rect
    glm::ivec4 m_stillRect{0};
    std::vector<uint32_t> m_order; // the pass's items in drawing order
    // EmitModels' sort: each item's place in the order and its index (see EmitModels)
    struct Place {
        uint64_t place;
        uint32_t item;
        bool operator<(const Place &o) const { return place != o.place ? place < o.place : item < o.item; }
    };
    std::vector<Place> m_sorted;
    // RankMeshes: the pass's distinct meshes, a hash table of them, and each item's mesh rank.
    std::vector<MeshKey> m_meshKeys;
    std::vector<int32_t> m_slots;
    std::vector<uint32_t> m_ranked, m_rankOfMesh, m_rankOf;
    size_t m_seeThroughFrom = 0; // where in m_order the see-through ones start
    // Receivers by cell, highest top first within a cell (so the search skips what is above a
    // model and stops at the first receiver under it); the large ones alike under one key.
    struct Receiver {
        int64_t cell;
        float depth; // minus the receiver's top
        uint32_t item;
        bool operator<(const Receiver &o) const {
            return cell != o.cell ? cell < o.cell : depth != o.depth ? depth < o.depth : item < o.item;
        }
    };
    std::vector<Receiver> m_cells;
    std::vector<Receiver> m_largeReceivers;
    glm::vec4 m_planes[6];
    glm::mat4 m_viewProj{1.0f};
    float m_pixelsPerUnitAtOne = 1.0f; // window pixels of one unit at clip w = 1
    glm::vec3 m_eye{0.0f};
    int m_culled = 0;
};

} // namespace host
