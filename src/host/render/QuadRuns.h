#pragma once
// QuadRuns: the quads of the camera pass being built, batched into draw runs.
// Every quad producer (canvases, particles, world sprites, 3D labels) starts
// its part of a pass with Begin, which fixes where the quads go (the plan),
// how they are seen (the pass's view-projection, the camera's axes for
// camera-facing quads) and whether they test depth. Consecutive quads are one
// run until the atlas page or the fragment program changes; big plain rects
// and pictures get a run (and a cheaper program) of their own.
#include <glm/glm.hpp>
#include <string>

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
    // Adds a quad to the open run, or opens a new one.
    void Push(const UiQuad &quad);
    // Ends the open run (before a step of another kind, and at the end of a part).
    void CloseRun();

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
    QuadProgram ProgramFor(const UiQuad &quad) const;

    FramePlan *m_out = nullptr;
    RenderAssets *m_assets = nullptr;
    glm::mat4 m_viewProj{1.0f};
    glm::vec2 m_screen{1.0f};
    bool m_depthTest = false;
    glm::vec3 m_cameraRight{1.0f, 0.0f, 0.0f}, m_cameraUp{0.0f, 1.0f, 0.0f};
    int m_runStart = -1;
    bool m_runSprites = false, m_runGlyphs = false;
    std::string m_spritePath; // rebuilt in place for each lookup: building it fresh allocated per sprite
};

} // namespace host
