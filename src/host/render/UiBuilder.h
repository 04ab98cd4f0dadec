#pragma once
// UiBuilder: the canvases' part of a FramePlan. A canvas tree is walked in
// sibling order (so later siblings draw on top): Images become quads (shape,
// sprite, fill), Texts glyph quads (shadow, outline, fill), Shadow components
// a darker copy beneath, RectMask2D a clip rectangle for the subtree, and a
// 3D model placed inside (a window's animal) a mesh step in the same order.
// Consecutive quads are one draw call until the atlas page changes.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/render/FramePlan.h"

namespace host {

class Scene;
class GameObject;
class Canvas;
class Image;
class Text;
class RenderAssets;

class UiBuilder {
public:
    // Screen-space canvases, by sorting order then scene order, as one pass of the UI camera.
    void AddScreenCanvases(const Scene &scene, RenderAssets *assets, FramePlan &out);
    // World-space canvases seen by `camera`, into its current pass (depth-tested).
    void AddWorldCanvases(const Scene &scene, const Camera &camera, RenderAssets *assets, FramePlan &out);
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
    struct TextEntry {
        std::string text;
        uint32_t version = 0;
        glm::vec2 rect{0.0f};
        int pixelSize = 0;
        uint64_t lastFrame = 0;
        std::vector<LocalGlyph> glyphs;
    };

    void CollectCanvases(const GameObject &object, bool screen, std::vector<const Canvas *> &out);
    void Walk(const GameObject &object, glm::vec4 clip);
    void AddImage(const Image &image, const glm::vec4 &clip);
    void AddText(const Text &text, const glm::vec4 &clip);
    void AddModels(const GameObject &object);
    void Push(UiQuad quad);
    void CloseRun();
    float PixelsPerUnit(const GameObject &object) const;
    glm::vec4 ScreenRect(const GameObject &object) const;
    const TextEntry &Layout(const Text &text, float pixelsPerUnit);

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
    std::unordered_map<const Text *, TextEntry> m_texts;
};

} // namespace host
