#pragma once
// QuadRuns: the quads of the camera pass being built, batched into draw runs.
// Every quad producer (canvases, particles, world sprites, 3D labels) starts
// its part of a pass with Begin, which fixes where the quads go (the plan),
// how they are seen (the pass's view-projection, the camera's axes for
// camera-facing quads) and whether they test depth.
//
// A run is one draw call of one fragment program: shapes, sprites of one page
// or glyphs of one page (each pixel runs only its own maths and reads at most
// one texture), with or without fill amounts, and one clip rectangle (drawn as
// a scissor box); big plain rects and pictures get a cheaper program of their own. Quads arrive in drawing
// order, which alternates (a button, its label, the next button ...); a quad joins the latest run of its kind
// as long as nothing drawn in a later run overlaps it on screen, or else opens a run right after the last one
// it overlaps; the result looks the same as drawing in order, with far fewer runs. Overlap is found through a
// grid of 32-pixel cells. Flush (at the end of a part, or before a step of another kind) writes the runs into
// the plan.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "host/render/FramePlan.h"
#include "host/scene/RectTransform.h"

namespace host {

class GameObject;
class RenderAssets;
class Transform;
struct SpriteFrame;

class QuadRuns {
public:
    // Pass set-up: the quads that follow go into `out`'s steps as seen through `pass`.
    // `camera` (null: not turned) gives camera-facing quads their axes.
    void Begin(FramePlan &out, RenderAssets *assets, const CameraPass &pass, const Transform *camera,
               bool depthTest);
    // Adds a quad to a run.
    void Push(const UiQuad &quad);
    // Adds a quad covering `local` placed by `world`: a big rounded or outlined shape as its plain
    // inside (the cheap program) and the four bands around it (the distance field); a sprite read
    // from one mip level, given its frame, as only the part of it that reads inked texels there
    // (its clear margins cost the software renderer a texture read per pixel for nothing); all
    // else whole.
    void PushRect(UiQuad quad, const glm::mat4 &world, const Rect &local,
                  const SpriteFrame *sprite = nullptr);
    // Writes the runs so far into the plan (before a step of another kind, and at the end of a part).
    void Flush();
    // Whether PushRect cuts sprites to their inked part (default) or draws them whole.
    void SetInkedSprites(bool on) { m_inked = on; }

    // What the pass is drawn into and with
    FramePlan &Out() const { return *m_out; }
    RenderAssets *Assets() const { return m_assets; }
    const glm::vec3 &CameraRight() const { return m_cameraRight; }
    const glm::vec3 &CameraUp() const { return m_cameraUp; }
    // A sprite of an atlas ("Atlas/<atlas>/<sprite>"); null when missing or without assets.
    const SpriteFrame *FindSprite(const std::string &atlas, const std::string &sprite);
    // Window pixels per local unit of `world`, measured along its y axis.
    float PixelsPerUnit(const glm::mat4 &world) const;
    // An object's rect in window pixels (bottom-left origin); everything without a rect transform.
    glm::vec4 ScreenRect(const GameObject &object) const;
    // Sets a quad's corners to cover `local` (in an object's own space) placed by `world`.
    static void Place(UiQuad &quad, const glm::mat4 &world, const Rect &local);

private:
    struct Run {
        QuadSource source;
        QuadProgram program;
        bool filled;
        int page;
        int level;
        glm::vec4 clip; // shared by its quads: a scissor box, not shader work
        uint32_t count;
        int position; // in the drawing order
        bool operator==(const Run &o) const {
            return source == o.source && program == o.program && filled == o.filled && page == o.page &&
                   level == o.level && clip == o.clip;
        }
    };

    // The quad's bounding box in window pixels, clipped to its clip rect and the window; false if empty.
    bool ScreenBox(const UiQuad &quad, glm::vec4 &box) const;
    QuadProgram ProgramFor(const UiQuad &quad) const;
    int LevelFor(const UiQuad &quad) const;
    void PushInked(const UiQuad &quad, const SpriteFrame &sprite);
    void CellRange(const glm::vec4 &box, glm::ivec4 &cells) const;

    FramePlan *m_out = nullptr;
    RenderAssets *m_assets = nullptr;
    glm::mat4 m_viewProj{1.0f};
    glm::vec2 m_screen{1.0f};
    bool m_depthTest = false;
    bool m_inked = true;
    glm::vec3 m_cameraRight{1.0f, 0.0f, 0.0f}, m_cameraUp{0.0f, 1.0f, 0.0f};
    // The runs being gathered, and the quads in arrival order with their run
    std::vector<Run> m_runs;  // by id
    std::vector<int> m_order; // run ids in drawing order
    std::vector<UiQuad> m_quads;
    std::vector<uint32_t> m_quadRun;
    std::vector<uint32_t> m_runFirst; // scratch of Flush
    // Where the gathered quads are: per 32-pixel cell a list (through Entry::next, -1 ends it)
    // of the quads reaching into it
    struct Entry {
        glm::vec4 box; // window pixels x0, y0, x1, y1
        int run;
        int next;
    };
    glm::ivec2 m_grid{0};
    std::vector<int> m_cells;
    std::vector<Entry> m_entries;
    std::string m_spritePath; // rebuilt in place for each lookup: building it fresh allocated per sprite
};

} // namespace host
