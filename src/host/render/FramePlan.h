#pragma once
// FramePlan: everything one frame draws, prepared on the CPU (culled, sorted,
// batched) as plain data, so the GL side only uploads and issues draw calls.
// A plan is reused frame after frame: Reset keeps the vectors' capacity.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "host/render/Camera.h"
#include "host/render/PrimitiveMesh.h"

namespace host {

// One drawn model.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 normal0{0.0f}, normal1{0.0f}, normal2{0.0f}; // normal matrix columns
    glm::vec4 color{1.0f};
};

// Instances [first, first + count) of plan.instances drawn with one mesh.
struct MeshBatch {
    MeshKey key;
    uint32_t first = 0;
    uint32_t count = 0;
    bool mirrored = false; // a negative scale turns the triangles' winding over
};

// A soft dark disc on the ground under a model: a unit quad placed by `model`.
struct ShadowBlob {
    glm::mat4 model{1.0f};
    float alpha = 0.0f;
};

// How a UI quad is drawn, and how much of it (a fill amount). Each list is the one
// declaration of its values: the enumerations here and the quad shaders' constants
// (MODE_Sprite, FILL_Radial, ...) are both made from it.
// SpriteMask: the sprite's outline in the quad's colour (drop shadows of sprites).
#define STACKYARD_QUAD_MODES(X) X(Shape, 0) X(Sprite, 1) X(Glyph, 2) X(SpriteMask, 4)
#define STACKYARD_QUAD_FILLS(X) X(None, 0) X(Horizontal, 1) X(Vertical, 2) X(Radial, 3)
#define STACKYARD_QUAD_ENUM_VALUE(name, value) name = value,
enum class QuadMode : int { STACKYARD_QUAD_MODES(STACKYARD_QUAD_ENUM_VALUE) };
enum class QuadFill : int { STACKYARD_QUAD_FILLS(STACKYARD_QUAD_ENUM_VALUE) };
#undef STACKYARD_QUAD_ENUM_VALUE
// What a run of quads reads, which picks its fragment program: shapes read no
// texture (their distance field), sprites a sprite page, glyphs a glyph page.
enum class QuadSource : int { Shape = 0, Sprite = 1, Glyph = 2 };
// Within a source, the program for the run: the general one, or for big plain areas
// (masks, backdrops, full-screen pictures) one that does only what they need.
enum class QuadProgram : int { General = 0, Flat = 1, Picture = 2 };

// One UI rectangle: a rounded shape (distance field), a sprite or a glyph.
// The corners are origin, origin + axisX, origin + axisY, ... in world units.
struct UiQuad {
    glm::vec3 origin{0.0f};
    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1 in the page
    glm::vec4 color{1.0f};                // top colour (and the only one without a gradient)
    glm::vec4 color2{1.0f};               // bottom colour
    glm::vec4 outlineColor{0.0f};
    glm::vec2 sizePx{1.0f}; // the rect in reference pixels (for radius and outline)
    float radius = 0.0f;    // reference pixels
    float outline = 0.0f;   // reference pixels
    QuadMode mode = QuadMode::Shape;
    QuadFill fill = QuadFill::None;
    float fillAmount = 1.0f;
    int fillOrigin =
        0; // horizontal 0 left 1 right; vertical 0 bottom 1 top; radial 0 bottom 1 right 2 top 3 left
    bool fillClockwise = true;                // radial
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // visible window pixels x0, y0, x1, y1 (bottom-left origin)
    int page = 0;                             // sprite atlas page for Sprite, glyph page for Glyph
    // A piece of a bigger shape (see QuadRuns::PushRect): the part of the shape's rect it covers
    // (x0, y0, x1, y1 in 0..1; sizePx stays the whole shape's), and whether it is the plain inside
    // (or another rect with no edge to soften, a band of a gradient backdrop): the one-colour
    // program, its corners' colours in between.
    glm::vec4 part{0.0f, 0.0f, 1.0f, 1.0f};
    bool inside = false;
    // A sprite's size in its page's texels at full size (0: not known): flat on the screen, it is
    // sampled from the one mip level its size on screen picks (see DrawStep::level).
    glm::vec2 texels{0.0f};
};

// One step of a camera pass, in drawing order.
struct DrawStep {
    // StillMeshes: the plan's still layer (see StillLayer), drawn like Meshes, baked or from a picture.
    enum class Kind { Meshes, StillMeshes, Shadows, Quads, ClearDepth };
    Kind kind = Kind::Meshes;
    uint32_t first = 0; // into batches, shadows or quads
    uint32_t count = 0;
    bool depthTest = true; // quads: world-space canvases test depth, screen ones do not
    // Meshes: whether the models blend over what is behind them (some are see-through); opaque
    // ones write their colour, which spares each pixel reading and mixing the one it covers.
    bool blend = true;
    int spritePage = 0; // quads: the atlas page the run samples (of its source)
    int glyphPage = 0;
    QuadSource source = QuadSource::Shape;      // quads
    QuadProgram program = QuadProgram::General; // quads
    bool filled = false; // quads: some have a fill amount (a program with the fill maths)
    // Sprite quads: the page's one mip level the run samples, as GL would pick it for each pixel
    // (flat quads on the screen need one level each; reading a set level skips the per-pixel level
    // maths); -1: the level is chosen per pixel.
    int level = -1;
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // quads: the visible window pixels, as each quad's clip
};

struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    ClearMode clear = ClearMode::Color;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t firstStep = 0; // into plan.steps
    uint32_t stepCount = 0;
};

struct LightParams {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    glm::vec3 sky{0.6f};
    glm::vec3 ground{0.3f};
    float shadowStrength = 0.35f;
};

// The opaque models marked cacheWhenStill that have not moved since the last frame (at least
// MIN_MODELS of them, in the first camera pass that has some), drawn as one StillMeshes step right
// after the pass's other opaque models. While `key` (their placements, colours and meshes, the light, the
// camera and the window size) stays the same a renderer may draw the step from what it kept of it (the
// GL renderer: a picture of it, colour and depth, and the models baked into a few world-space meshes until
// that is painted, see GlStillLayer and StillMerge) instead of one instance per model; `rect` bounds the
// window pixels they cover (x0, y0, x1, y1, bottom-left origin, x1 and y1 past the end). key 0: no still
// layer.
struct StillLayer {
    static constexpr int MIN_MODELS = 16;
    uint64_t key = 0;
    glm::ivec4 rect{0};
    int models = 0;
};

struct FramePlan {
    std::vector<CameraPass> passes;
    std::vector<DrawStep> steps;
    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> batches;
    std::vector<ShadowBlob> shadows;
    std::vector<UiQuad> quads;
    LightParams light;
    StillLayer still;
    // The meshes of models hidden now that may show in a later frame (a window's 3D models while
    // they are switched off): a renderer builds them ahead, so their first frame does not.
    std::vector<MeshKey> hiddenMeshes;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Counts for tests and benchmarks
    int culled = 0;
    int drawCalls = 0; // the calls the plan will issue (batches, quad runs, shadow runs)

    void Reset();
    // The plan's still layer's step (see StillLayer), or null.
    const DrawStep *StillStep() const;
};

class MeshRenderer;
// The mesh and instance data of one model (world placement, normals, colour); false when disabled.
// `bounds`, when given, gets the world matrix of the object's box (a unit cube scaled to its size).
bool MakeInstance(const MeshRenderer &mesh, MeshKey &key, MeshInstance &instance,
                  glm::mat4 *bounds = nullptr);
// Whether the instance's placement mirrors it (an odd number of negative scales).
bool IsMirrored(const MeshInstance &instance);
// Grows the window pixel rect (x0, y0, x1, y1; empty when x1 <= x0) by the screen box of the unit
// box under `clip` (view-projection times the box's matrix); false when a corner is behind the eye.
bool GrowScreenRect(const glm::mat4 &clip, int width, int height, glm::vec4 &rect);

} // namespace host
