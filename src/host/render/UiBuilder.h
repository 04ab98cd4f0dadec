#pragma once
// UiBuilder: the canvases' part of a FramePlan. A canvas tree is walked in
// sibling order (so later siblings draw on top): Images become quads (shape,
// sprite, fill), Texts glyph quads (shadow, outline, fill), Shadow components
// a darker copy beneath, RectMask2D a clip rectangle for the subtree, and a
// 3D model placed inside (a window's animal) a mesh step in the same order.
// Consecutive quads are one draw call until the atlas page changes; big plain
// rects and pictures get a run (and a cheaper fragment program) of their own.
// Text layouts are cached per label until its text, style, size or the glyph
// atlas changes; labels not drawn for 300 frames are forgotten.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/render/FramePlan.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Text.h"

namespace host {

class Scene;
class GameObject;
class Canvas;
class Image;
class Text;
class RenderAssets;
class ParticleSystem;
class TextMesh;
class SpriteRenderer;

class UiBuilder {
public:
    // Screen-space canvases, by sorting order then scene order, as one pass of the UI camera.
    void AddScreenCanvases(const Scene &scene, RenderAssets *assets, FramePlan &out);
    // World-space canvases seen by `camera`, into its current pass (depth-tested).
    void AddWorldCanvases(const Scene &scene, const Camera &camera, RenderAssets *assets, FramePlan &out);
    // Particles (camera-facing quads), world sprites and 3D text labels seen by `camera`, into its current
    // pass.
    void AddSceneEffects(const Scene &scene, const Camera &camera, RenderAssets *assets, FramePlan &out);
    // The UI camera's matrices for a window of this aspect.
    static glm::mat4 UiView();
    static glm::mat4 UiProjection(float aspect);
    int CachedTextCount() const { return static_cast<int>(m_texts.size()); }

private:
    struct LocalGlyph {
        glm::vec2 position; // bottom-left in the label's local space (reference pixels)
        glm::vec2 size;
        glm::vec4 uv;
        int page;
        int role; // 0 shadow, 1 outline, 2 fill
    };
    struct GlyphRun {
        const std::vector<std::string> *lines = nullptr;
        const std::vector<float> *widths = nullptr;
        float fontSize = 0, lineHeight = 0;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool bold = false;
        int pixelSize = 0;
        int outlinePx = 0;
        bool shadow = false;
        glm::vec2 shadowOffset{0.0f};
    };
    struct TextEntry {
        std::string text;
        uint32_t version = 0;
        glm::vec2 rect{0.0f};
        int pixelSize = 0;
        uint32_t generation = 0; // of the glyph atlas the places are on
        uint64_t lastFrame = 0;
        std::vector<LocalGlyph> glyphs;
    };

    void CollectCanvases(const GameObject &object, bool screen, std::vector<const Canvas *> &out);
    void Walk(const GameObject &object, glm::vec4 clip);
    void AddImage(const Image &image, const glm::vec4 &clip);
    void AddText(const Text &text, const glm::vec4 &clip);
    void AddModels(const GameObject &object);
    void Push(UiQuad quad);
    QuadProgram ProgramFor(const UiQuad &quad) const;
    void CloseRun();
    float PixelsPerUnit(const GameObject &object) const;
    glm::vec4 ScreenRect(const GameObject &object) const;
    const TextEntry &Layout(const Text &text, float pixelsPerUnit);
    void LayGlyphs(const GlyphRun &run, std::vector<LocalGlyph> &out);
    static int GlyphPixels(float fontSize, float pixelsPerUnit);
    void WalkEffects(const GameObject &object, const Camera &camera);
    void AddParticles(const ParticleSystem &system);
    void AddTextMesh(const TextMesh &text);
    void AddWorldSprite(const SpriteRenderer &sprite);

    // State of the pass being built
    FramePlan *m_out = nullptr;
    RenderAssets *m_assets = nullptr;
    glm::mat4 m_viewProj{1.0f};
    glm::vec2 m_screen{1.0f};
    bool m_depthTest = false;
    int m_runStart = -1;
    bool m_runSprites = false, m_runGlyphs = false;
    uint64_t m_frame = 0;
    std::vector<const Canvas *> m_canvases;
    std::vector<LocalGlyph> m_scratchGlyphs;
    std::string m_spritePath; // "Atlas/<atlas>/<sprite>", rebuilt in place for each lookup
    const std::string &SpritePath(const std::string &atlas, const std::string &sprite);
    glm::vec3 m_cameraRight{1.0f, 0.0f, 0.0f}, m_cameraUp{0.0f, 1.0f, 0.0f};
    std::unordered_map<const Text *, TextEntry> m_texts;
};

} // namespace host
