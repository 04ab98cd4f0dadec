#pragma once
// GlyphLayout: where the glyphs of a laid-out text go, in the text's own space
// (shadow copies under outlines under fills), at the pixel size it is drawn
// at. The layouts of UI labels are cached per label until its text, style,
// size or the glyph atlas changes; labels not drawn for 300 frames are
// forgotten. 3D labels are laid out afresh into a kept buffer. A shrink-to-fit
// label is rasterised on a ladder of sizes (each drawn up to 1/8 smaller); one
// showing an amount has the glyphs amounts are written with asked for ahead at
// every rung it can shrink to, so when the amount changes and the label meets
// a new size its glyphs are there.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/scene/RectTransform.h"
#include "host/ui/Text.h"

namespace host {

class RenderAssets;
class TextMesh;

class GlyphLayout {
public:
    enum class Role : int { Shadow = 0, Outline = 1, Fill = 2 };
    struct Glyph {
        glm::vec2 position; // bottom-left in the text's local space
        glm::vec2 size;
        glm::vec4 uv;
        int page;
        Role role;
    };

    // Called once per frame before any label is laid out; forgets labels unseen for long.
    void BeginFrame();
    // The glyphs of a UI label drawn at `pixelsPerUnit` window pixels per reference pixel.
    const std::vector<Glyph> &ForText(const Text &text, float pixelsPerUnit, RenderAssets *assets);
    // The glyphs of a 3D label whose local units (font pixels) are drawn at `pixelsPerUnit`.
    const std::vector<Glyph> &ForTextMesh(const TextMesh &text, float pixelsPerUnit, RenderAssets *assets);
    int CachedTextCount() const { return static_cast<int>(m_texts.size()); }
    // The rasterised size for glyphs wanted at `pixels`: UI labels by small steps; 3D labels
    // (`moving`: earn pop-ups grow and shrink in their tweens) on a ladder of 1/8 steps above
    // 24 pixels, so a tween reuses some twenty sizes instead of rasterising a new one each frame.
    static int RasterPixels(float pixels, bool moving);
    // The rasterised size for a shrink-to-fit label wanted at `pixels`: the next rung up of a
    // ladder of 1/8 steps from 8 pixels (drawn at most 1/8 smaller, never enlarged past 1 %).
    static int FittedPixels(float pixels);
    // What amounts are written with: digits, number punctuation and unit suffixes.
    static constexpr std::u32string_view COUNTER_GLYPHS =
        U"0123456789.,:+-x%/KMBTNabcdefghijklmnopqrstuvwxyz\u221E";

private:
    struct Run {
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
    struct Entry {
        std::string text;
        uint32_t version = 0;
        glm::vec2 rect{0.0f};
        int pixelSize = 0;
        uint32_t generation = 0; // of the glyph atlas the places are on
        uint64_t lastFrame = 0;
        float preparedAt = 0; // pixels per unit the counter's glyphs were asked for at
        uint32_t preparedGeneration = 0;
        std::vector<Glyph> glyphs;
    };
    struct Sizes {
        int pixelSize = 0;
        int outlinePx = 0; // 0: no outline
    };

    static int OutlinePixels(float fontPixels);
    static Sizes SizesFor(const Text &text, float fontSize, float pixelsPerUnit);
    // Asks for the counter glyphs of every size a shrinking `text` can be drawn at.
    static void PrepareCounter(const Text &text, float pixelsPerUnit, RenderAssets &assets);
    void Lay(const Run &run, RenderAssets &assets, std::vector<Glyph> &out);

    uint64_t m_frame = 0;
    std::unordered_map<const Text *, Entry> m_texts;
    std::vector<Glyph> m_scratch;  // glyphs in text order, before they are put in role order
    std::vector<Glyph> m_meshText; // the last 3D label's glyphs
};

} // namespace host
