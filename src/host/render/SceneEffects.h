#pragma once
// SceneEffects: the 3D scene's quads seen by a camera: particles (camera-facing
// quads, round dots without a sprite), world sprites, gradient backdrops and 3D text labels, in
// scene order into the camera's current pass, depth-tested (the backdrops as a part of their own,
// drawn before the see-through models). A window's own
// particle effect is drawn by the canvas walk with AddParticles.
#include <vector>

namespace host {

class GameObject;
class Camera;
class ParticleSystem;
class TextMesh;
class SpriteRenderer;
class VerticalGradient;
class QuadRuns;
class Component;
class GlyphLayout;

class SceneEffects {
public:
    SceneEffects(QuadRuns &runs, GlyphLayout &glyphs) : m_runs(runs), m_glyphs(glyphs) {}
    // Whether the component is an effect this draws (the frame's walk lists objects with one,
    // outside canvases).
    static bool IsEffect(const Component &component);
    // Backdrops: the gradient backdrops, drawn behind see-through models; Effects: the rest.
    enum class Part { Backdrops, Effects };
    // What `camera` sees of the listed objects' `part` (in scene order), into the pass the runs are
    // building (begun for the camera, depth-tested).
    void Add(const std::vector<const GameObject *> &objects, const Camera &camera, Part part);
    // One particle system's live particles, into the pass `runs` is building.
    static void AddParticles(const ParticleSystem &system, QuadRuns &runs);

private:
    void AddObject(const GameObject &object, Part part);
    void AddTextMesh(const TextMesh &text);
    void AddWorldSprite(const SpriteRenderer &sprite);
    void AddGradient(const VerticalGradient &gradient);

    QuadRuns &m_runs;
    GlyphLayout &m_glyphs;
};

} // namespace host
