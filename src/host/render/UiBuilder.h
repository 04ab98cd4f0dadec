#pragma once
// UiBuilder: the canvases' part of a FramePlan. A canvas tree is walked in
// sibling order (so later siblings draw on top): Images become quads (shape,
// sprite, fill), Texts glyph quads (shadow, outline, fill), Shadow components
// a darker copy beneath, RectMask2D a clip rectangle for the subtree, a
// window's particle effect its particles, and a 3D model placed inside (a
// window's animal) a mesh step in the same order. The quads are batched by
// QuadRuns; label layouts come from GlyphLayout.
#include <glm/glm.hpp>
#include <vector>

#include "host/render/FramePlan.h"

namespace host {

class GameObject;
class Canvas;
class Image;
class Text;
class RenderAssets;
class MeshRenderer;
class QuadRuns;
class GlyphLayout;

class UiBuilder {
public:
    UiBuilder(QuadRuns &runs, GlyphLayout &glyphs) : m_runs(runs), m_glyphs(glyphs) {}
    // Screen-space canvases (the outermost drawn ones, in scene order), by sorting order then scene
    // order, as one pass of the UI camera.
    void AddScreenCanvases(const std::vector<const Canvas *> &canvases, RenderAssets *assets, FramePlan &out);
    // World-space canvases seen by `camera`, into the (depth-tested) pass the runs are building.
    void AddWorldCanvases(const std::vector<const Canvas *> &canvases, const Camera &camera);
    // The UI camera's matrices for a window of this aspect.
    static glm::mat4 UiView();
    static glm::mat4 UiProjection(float aspect);

private:
    struct UiModel {
        const MeshRenderer *mesh;
        MeshKey key;
        uint32_t order; // in the model's hierarchy
    };

    void Walk(const GameObject &object, glm::vec4 clip);
    void AddImage(const Image &image, const glm::vec4 &clip);
    void AddText(const Text &text, const glm::vec4 &clip);
    void NoteHidden(const GameObject &object);
    void AddModels(const GameObject &object);
    // Whether the screen pass's depth must be cleared before models covering `rect` (window pixels
    // x0, y0, x1, y1): only where models drawn since the last clear wrote some.
    bool DepthWrittenUnder(const glm::vec4 &rect) const;

    QuadRuns &m_runs;
    GlyphLayout &m_glyphs;
    std::vector<const Canvas *> m_canvases; // the screen ones in drawing order
    std::vector<MeshRenderer *> m_meshes;   // scratch of AddModels
    std::vector<UiModel> m_models;
    // In the screen pass (whose depth is cleared at its start and which only models write): the
    // window rects of the models drawn since depth was last cleared. Off in world canvases, where
    // the scene's models wrote depth everywhere.
    bool m_screenPass = false;
    std::vector<glm::vec4> m_depthRects;
};

} // namespace host
