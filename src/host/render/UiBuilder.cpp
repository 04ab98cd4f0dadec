#include "host/render/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderAssets.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"
#include "host/ui/TextMeasurer.h"
#include "host/ui/TextMesh.h"

namespace host {

namespace {

constexpr glm::vec4 NO_CLIP{-1e9f, -1e9f, 1e9f, 1e9f};
constexpr float LARGE_QUAD_SHARE = 0.125f;  // of the window: plain quads this big get a cheaper program
constexpr int MIN_GLYPH_PIXELS = 4;         // the glyph atlas rasterises from 4
constexpr int MAX_GLYPH_PIXELS = 256;       // to 256 pixels
constexpr uint64_t TEXT_CACHE_FRAMES = 300; // labels unseen this long are forgotten

glm::vec4 Intersect(const glm::vec4 &a, const glm::vec4 &b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// A quad covering `local` (in the object's own space) placed by `world`.
void Place(UiQuad &q, const glm::mat4 &world, const Rect &local) {
    glm::vec3 bl(world * glm::vec4(local.x, local.y, 0.0f, 1.0f));
    glm::vec3 br(world * glm::vec4(local.x + local.width, local.y, 0.0f, 1.0f));
    glm::vec3 tl(world * glm::vec4(local.x, local.y + local.height, 0.0f, 1.0f));
    q.origin = bl;
    q.axisX = br - bl;
    q.axisY = tl - bl;
    q.sizePx = {std::abs(local.width), std::abs(local.height)};
}

QuadFill ToFill(FillMethod method) {
    switch (method) {
    case FillMethod::Horizontal:
        return QuadFill::Horizontal;
    case FillMethod::Vertical:
        return QuadFill::Vertical;
    case FillMethod::Radial360:
        return QuadFill::Radial;
    }
    return QuadFill::None;
}

// Outline widths in font pixels: at least one, at most 16 (SDL_ttf would draw any size, slowly).
int OutlinePixels(float pixels) {
    if (!std::isfinite(pixels)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, 16.0f)));
}

char32_t Decode(const std::string &s, size_t &pos) { return NextCodePoint(s, pos); }

} // namespace

glm::mat4 UiBuilder::UiView() {
    // The UI camera sits at the origin looking along +Z: only the mirror into OpenGL.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 UiBuilder::UiProjection(float aspect) {
    float h = UI_CAMERA_HALF_HEIGHT;
    return glm::ortho(-h * aspect, h * aspect, -h, h, 0.1f, 1000.0f);
}

void UiBuilder::CollectCanvases(const GameObject &object, bool screen, std::vector<const Canvas *> &out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas *canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        if (canvas->IsScreenSpace() == screen) {
            out.push_back(canvas);
        }
        return; // nested canvases draw as part of their root
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectCanvases(*object.GetChild(i), screen, out);
    }
}

void UiBuilder::CloseRun() {
    if (m_runStart < 0) {
        return;
    }
    DrawStep &step = m_out->steps.back();
    step.count = static_cast<uint32_t>(m_out->quads.size()) - step.first;
    m_runStart = -1;
    ++m_out->drawCalls;
}

QuadProgram UiBuilder::ProgramFor(const UiQuad &q) const {
    bool plainShape =
        q.mode == QuadMode::Shape && q.radius <= 0.0f && q.outline <= 0.0f && q.color == q.color2;
    bool plainSprite = q.mode == QuadMode::Sprite;
    if ((!plainShape && !plainSprite) || q.fill != QuadFill::None) {
        return QuadProgram::General;
    }
    // Only big ones are worth a draw call of their own.
    glm::vec2 c[3];
    glm::vec3 corners[3] = {q.origin, q.origin + q.axisX, q.origin + q.axisY};
    for (int i = 0; i < 3; ++i) {
        glm::vec4 clip = m_viewProj * glm::vec4(corners[i], 1.0f);
        if (clip.w <= 1e-6f) {
            return QuadProgram::General;
        }
        c[i] = glm::vec2(clip) / clip.w * 0.5f * m_screen;
    }
    glm::vec2 x = c[1] - c[0], y = c[2] - c[0];
    if (std::abs(x.x * y.y - x.y * y.x) < m_screen.x * m_screen.y * LARGE_QUAD_SHARE) {
        return QuadProgram::General;
    }
    return plainShape ? QuadProgram::Flat : QuadProgram::Picture;
}

void UiBuilder::Push(UiQuad quad) {
    bool sprite = quad.mode == QuadMode::Sprite || quad.mode == QuadMode::SpriteMask,
         glyph = quad.mode == QuadMode::Glyph;
    QuadProgram program = ProgramFor(quad);
    if (m_runStart >= 0) {
        const DrawStep &step = m_out->steps.back();
        if ((sprite && m_runSprites && step.spritePage != quad.page) ||
            (glyph && m_runGlyphs && step.glyphPage != quad.page) || step.program != program) {
            CloseRun();
        }
    }
    if (m_runStart < 0) {
        DrawStep step;
        step.kind = DrawStep::Kind::Quads;
        step.first = static_cast<uint32_t>(m_out->quads.size());
        step.depthTest = m_depthTest;
        step.program = program;
        m_out->steps.push_back(step);
        m_runStart = static_cast<int>(step.first);
        m_runSprites = m_runGlyphs = false;
    }
    DrawStep &step = m_out->steps.back();
    if (sprite) {
        step.spritePage = quad.page;
        m_runSprites = true;
    }
    if (glyph) {
        step.glyphPage = quad.page;
        m_runGlyphs = true;
    }
    m_out->quads.push_back(quad);
}

float UiBuilder::PixelsPerUnit(const GameObject &object) const {
    // Window pixels per local unit, measured along the object's own y axis.
    const glm::mat4 &w = object.GetTransform().LocalToWorld();
    glm::vec4 a = m_viewProj * (w * glm::vec4(0, 0, 0, 1));
    glm::vec4 b = m_viewProj * (w * glm::vec4(0, 100, 0, 1));
    if (std::abs(a.w) < 1e-6f || std::abs(b.w) < 1e-6f) {
        return 1.0f;
    }
    glm::vec2 pa = glm::vec2(a) / a.w * 0.5f * m_screen, pb = glm::vec2(b) / b.w * 0.5f * m_screen;
    return std::max(glm::length(pb - pa) / 100.0f, 1e-3f);
}

glm::vec4 UiBuilder::ScreenRect(const GameObject &object) const {
    const RectTransform *rt = object.GetRectTransform();
    if (!rt) {
        return NO_CLIP;
    }
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    glm::vec4 r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3 &c : corners) {
        glm::vec4 clip = m_viewProj * glm::vec4(c, 1.0f);
        glm::vec2 p = (glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f) * 0.5f + 0.5f) * m_screen;
        r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y)};
    }
    return r;
}

void UiBuilder::AddImage(const Image &image, const glm::vec4 &clip) {
    const RectTransform *rt = image.GetGameObject()->GetRectTransform();
    if (!rt) {
        return;
    }
    glm::vec4 color = image.DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    Rect local = rt->GetRect();
    UiQuad q;
    q.clip = clip;
    const Image::Style &style = image.GetStyle();
    const SpriteFrame *frame = nullptr;
    if (style.shape == ImageShape::Sprite && !image.Sprite().empty() && m_assets) {
        frame = m_assets->FindSprite(SpritePath(image.Atlas(), image.Sprite()));
    }
    if (frame) {
        q.mode = QuadMode::Sprite;
        q.uv = frame->uv;
        q.page = frame->page;
        if (image.preserveAspect && frame->size.x > 0 && frame->size.y > 0 && local.height > 0) {
            float aspect = static_cast<float>(frame->size.x) / frame->size.y;
            if (local.width / local.height > aspect) {
                float w = local.height * aspect;
                local.x += (local.width - w) * 0.5f;
                local.width = w;
            } else {
                float h = local.width / aspect;
                local.y += (local.height - h) * 0.5f;
                local.height = h;
            }
        }
    } else {
        q.mode = QuadMode::Shape;
        q.radius = style.shape == ImageShape::RoundedRect ? style.radius : 0.0f;
        q.outline = style.outlineWidth;
        q.outlineColor = style.outlineColor * glm::vec4(1, 1, 1, color.a);
    }
    q.color = color;
    q.color2 = color;
    if (q.mode == QuadMode::Shape && style.gradient) {
        q.color = color * style.gradientTop;
        q.color2 = color * style.gradientBottom;
    }
    if (image.Type() == ImageType::Filled) {
        q.fill = ToFill(image.Method());
        q.fillAmount = image.FillAmount();
        q.fillOrigin = image.fillOrigin;
        q.fillClockwise = image.fillClockwise;
        if (q.fillAmount <= 0.0f) {
            return;
        }
    }
    const glm::mat4 &world = image.GetGameObject()->GetTransform().LocalToWorld();
    if (const Shadow *shadow = image.GetGameObject()->GetComponent<Shadow>(); shadow && shadow->Enabled()) {
        UiQuad s = q;
        Rect moved = local;
        moved.x += shadow->effectDistance.x;
        moved.y += shadow->effectDistance.y;
        Place(s, world, moved);
        glm::vec4 c = shadow->EffectColor();
        c.a *= color.a;
        s.color = s.color2 = c;
        s.outline = 0.0f;
        if (s.mode == QuadMode::Sprite) {
            s.mode = QuadMode::SpriteMask; // the sprite's own alpha shapes its shadow
        }
        Push(s);
    }
    Place(q, world, local);
    Push(q);
}

int UiBuilder::GlyphPixels(float fontSize, float pixelsPerUnit) {
    // Sizes are stepped above small text, so a label scaling in a tween reuses a few rasterised sizes.
    // Past the largest rasterised size glyphs are drawn enlarged, at the right size if softer.
    float want = fontSize * pixelsPerUnit;
    if (!std::isfinite(want)) {
        want = static_cast<float>(MIN_GLYPH_PIXELS); // a broken transform or size draws tiny, not wild
    }
    want = std::clamp(want, static_cast<float>(MIN_GLYPH_PIXELS), static_cast<float>(MAX_GLYPH_PIXELS));
    int px = static_cast<int>(std::lround(want));
    return px <= 24 ? px : px <= 64 ? (px + 1) / 2 * 2 : (px + 2) / 4 * 4;
}

void UiBuilder::LayGlyphs(const GlyphRun &run, std::vector<LocalGlyph> &out) {
    out.clear();
    if (!m_assets || run.pixelSize <= 0) {
        return;
    }
    float fs = run.fontSize, lh = run.lineHeight;
    const Rect &rect = run.rect;
    float block = lh * static_cast<float>(run.lines->size());
    int row = static_cast<int>(run.alignment) / 3, col = static_cast<int>(run.alignment) % 3;
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + block) * 0.5f
                           : rect.y + block;
    float unitsPerPixel = fs / static_cast<float>(run.pixelSize);
    float ascent = m_assets->Ascent() * fs;
    for (size_t i = 0; i < run.lines->size(); ++i) {
        const std::string &line = (*run.lines)[i];
        float width = i < run.widths->size() ? (*run.widths)[i] : 0.0f;
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.width - width) * 0.5f
                             : rect.x + rect.width - width;
        float baseline = top - static_cast<float>(i) * lh - (lh - fs * 1.17f) * 0.5f - ascent;
        for (size_t pos = 0; pos < line.size();) {
            char32_t c = Decode(line, pos);
            auto add = [&](int outline, int role, glm::vec2 shift) {
                const GlyphFrame *g = m_assets->FindGlyph(c, run.pixelSize, run.bold, outline);
                if (g) {
                    out.push_back({glm::vec2(x, baseline) + g->offset * unitsPerPixel + shift,
                                   g->size * unitsPerPixel, g->uv, g->page, role});
                }
            };
            if (run.shadow) {
                add(run.outlinePx, 0, run.shadowOffset);
            }
            if (run.outlinePx > 0) {
                add(run.outlinePx, 1, {0.0f, 0.0f});
            }
            add(0, 2, {0.0f, 0.0f});
            x += m_assets->Advance(c, run.bold) * fs;
        }
    }
    // Shadows under outlines under fills, whatever the glyph order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LocalGlyph &a, const LocalGlyph &b) { return a.role < b.role; });
}

const UiBuilder::TextEntry &UiBuilder::Layout(const Text &text, float pixelsPerUnit) {
    const RectTransform *rt = text.GetGameObject()->GetRectTransform();
    Rect rect = rt->GetRect();
    const TextLayoutResult &layout = text.Layout();
    int pixelSize = GlyphPixels(layout.fontSize, pixelsPerUnit);
    TextEntry &e = m_texts[&text];
    e.lastFrame = m_frame;
    uint32_t generation = m_assets ? m_assets->GlyphGeneration() : 0;
    if (e.version == text.Version() && e.rect == rect.Size() && e.pixelSize == pixelSize &&
        e.generation == generation && e.text == text.GetText()) {
        return e;
    }
    e.generation = generation;
    e.version = text.Version();
    e.rect = rect.Size();
    e.pixelSize = pixelSize;
    e.text = text.GetText();
    const Text::Settings &set = text.GetSettings();
    GlyphRun run;
    run.lines = &layout.lines;
    run.widths = &layout.widths;
    run.fontSize = layout.fontSize;
    run.lineHeight = layout.lineHeight;
    run.rect = rect;
    run.alignment = text.Alignment();
    run.bold = text.Bold();
    run.pixelSize = pixelSize;
    float fontPixels = static_cast<float>(pixelSize) / std::max(layout.fontSize, 1e-3f);
    run.outlinePx = set.outline ? OutlinePixels(set.outlineWidth * fontPixels) : 0;
    run.shadow = set.shadow;
    run.shadowOffset = set.shadowOffset;
    LayGlyphs(run, e.glyphs);
    return e;
}

void UiBuilder::AddText(const Text &text, const glm::vec4 &clip) {
    if (text.GetText().empty() || !text.GetGameObject()->GetRectTransform()) {
        return;
    }
    glm::vec4 color = text.DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    const GameObject &object = *text.GetGameObject();
    const TextEntry &entry = Layout(text, PixelsPerUnit(object));
    const Text::Settings &set = text.GetSettings();
    const Shadow *shadow = object.GetComponent<Shadow>();
    glm::vec4 roles[3] = {set.shadowColor, set.outlineColor, color};
    roles[0].a *= color.a;
    roles[1].a *= color.a;
    const glm::mat4 &world = object.GetTransform().LocalToWorld();
    auto emit = [&](const LocalGlyph &g, const glm::vec4 &c, glm::vec2 shift) {
        UiQuad q;
        q.mode = QuadMode::Glyph;
        q.page = g.page;
        q.uv = g.uv;
        q.color = q.color2 = c;
        q.clip = clip;
        Place(q, world, {g.position.x + shift.x, g.position.y + shift.y, g.size.x, g.size.y});
        Push(q);
    };
    if (shadow && shadow->Enabled()) {
        glm::vec4 c = shadow->EffectColor();
        c.a *= color.a;
        for (const LocalGlyph &g : entry.glyphs) {
            if (g.role == 2 || (g.role == 1 && !set.shadow)) {
                emit(g, c, shadow->effectDistance);
            }
        }
    }
    for (const LocalGlyph &g : entry.glyphs) {
        emit(g, roles[g.role], {0.0f, 0.0f});
    }
}

void UiBuilder::AddModels(const GameObject &object) {
    std::vector<MeshRenderer *> meshes;
    object.GetComponentsInChildren(meshes);
    if (meshes.empty()) {
        return;
    }
    CloseRun();
    m_out->steps.push_back({DrawStep::Kind::ClearDepth});
    DrawStep step;
    step.kind = DrawStep::Kind::Meshes;
    step.first = static_cast<uint32_t>(m_out->batches.size());
    std::stable_sort(meshes.begin(), meshes.end(), [](const MeshRenderer *a, const MeshRenderer *b) {
        return PlaceMesh(a->kind, a->size, a->radius).key < PlaceMesh(b->kind, b->size, b->radius).key;
    });
    for (const MeshRenderer *mesh : meshes) {
        MeshKey key;
        MeshInstance inst;
        if (!MakeInstance(*mesh, key, inst)) {
            continue;
        }
        bool mirrored = IsMirrored(inst);
        if (m_out->batches.size() == step.first || !(m_out->batches.back().key == key) ||
            m_out->batches.back().mirrored != mirrored) {
            m_out->batches.push_back({key, static_cast<uint32_t>(m_out->instances.size()), 0, mirrored});
        }
        m_out->instances.push_back(inst);
        ++m_out->batches.back().count;
    }
    step.count = static_cast<uint32_t>(m_out->batches.size()) - step.first;
    m_out->steps.push_back(step);
    m_out->drawCalls += static_cast<int>(step.count);
}

void UiBuilder::Walk(const GameObject &object, glm::vec4 clip) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!object.GetRectTransform() && object.GetComponent<MeshRenderer>()) {
        AddModels(object); // a 3D model placed in the UI, drawn whole at its place in the order
        return;
    }
    if (const Image *image = object.GetComponent<Image>(); image && image->Enabled()) {
        AddImage(*image, clip);
    }
    if (const Text *text = object.GetComponent<Text>(); text && text->Enabled()) {
        AddText(*text, clip);
    }
    if (const auto *ps = object.GetComponent<ParticleSystem>();
        ps && ps->Enabled() && !ps->Particles().empty()) {
        AddParticles(*ps); // a window's sparkle, in its place in the order
    }
    if (const RectMask2D *mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        clip = Intersect(clip, ScreenRect(object));
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.GetChild(i), clip);
    }
}

void UiBuilder::AddScreenCanvases(const Scene &scene, RenderAssets *assets, FramePlan &out) {
    ++m_frame;
    m_canvases.clear();
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectCanvases(*scene.GetRoot(i), true, m_canvases);
    }
    if (m_canvases.empty()) {
        return;
    }
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const Canvas *a, const Canvas *b) { return a->sortingOrder < b->sortingOrder; });
    m_out = &out;
    m_assets = assets;
    m_screen = {std::max(out.pixelWidth, 1), std::max(out.pixelHeight, 1)};
    CameraPass pass;
    pass.view = UiView();
    pass.projection = UiProjection(m_screen.x / m_screen.y);
    pass.clear = ClearMode::Depth;
    pass.firstStep = static_cast<uint32_t>(out.steps.size());
    m_viewProj = pass.projection * pass.view;
    m_depthTest = false;
    m_cameraRight = {1.0f, 0.0f, 0.0f}; // the UI camera is not turned
    m_cameraUp = {0.0f, 1.0f, 0.0f};
    out.passes.push_back(pass);
    for (const Canvas *canvas : m_canvases) {
        Walk(*canvas->GetGameObject(), NO_CLIP);
    }
    CloseRun();
    out.passes.back().stepCount = static_cast<uint32_t>(out.steps.size()) - out.passes.back().firstStep;
    // Forget labels that have not been drawn for a while.
    if (m_frame % TEXT_CACHE_FRAMES == 0) {
        std::erase_if(m_texts,
                      [&](const auto &kv) { return m_frame - kv.second.lastFrame > TEXT_CACHE_FRAMES; });
    }
}

void UiBuilder::AddWorldCanvases(const Scene &scene, const Camera &camera, RenderAssets *assets,
                                 FramePlan &out) {
    m_canvases.clear();
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectCanvases(*scene.GetRoot(i), false, m_canvases);
    }
    m_out = &out;
    m_assets = assets;
    m_screen = {std::max(out.pixelWidth, 1), std::max(out.pixelHeight, 1)};
    const CameraPass &pass = out.passes.back();
    m_viewProj = pass.projection * pass.view;
    m_depthTest = true;
    const Transform *t = camera.GetTransform();
    m_cameraRight = t ? t->Right() : glm::vec3(1, 0, 0);
    m_cameraUp = t ? t->Up() : glm::vec3(0, 1, 0);
    for (const Canvas *canvas : m_canvases) {
        if (camera.SeesLayer(canvas->GetGameObject()->Layer())) {
            Walk(*canvas->GetGameObject(), NO_CLIP);
        }
    }
    CloseRun();
}

void UiBuilder::AddParticles(const ParticleSystem &system) {
    const ParticleSystem::Settings &set = system.settings;
    const SpriteFrame *frame = nullptr;
    if (!set.sprite.empty() && m_assets) {
        frame = m_assets->FindSprite("Atlas/" + set.atlas + "/" + set.sprite);
    }
    const Transform &t = system.GetGameObject()->GetTransform();
    const glm::mat4 &world = t.LocalToWorld();
    // Local particles grow and shrink with their object (a UI effect with its canvas); world ones keep their
    // size.
    float scale = set.worldSpace ? 1.0f : std::abs(t.LossyScale().x);
    for (const Particle &p : system.Particles()) {
        glm::vec4 color = system.ColorOf(p);
        float size = system.SizeOf(p) * scale;
        if (color.a <= 0.0f || size <= 0.0f) {
            continue;
        }
        glm::vec3 pos = set.worldSpace ? p.position : glm::vec3(world * glm::vec4(p.position, 1.0f));
        UiQuad q;
        q.axisX = m_cameraRight * size;
        q.axisY = m_cameraUp * size;
        q.origin = pos - (q.axisX + q.axisY) * 0.5f;
        q.color = q.color2 = color;
        q.sizePx = {100.0f, 100.0f};
        if (frame) {
            q.mode = QuadMode::Sprite;
            q.uv = frame->uv;
            q.page = frame->page;
        } else {
            q.radius = 50.0f; // a round dot
        }
        Push(q);
    }
}

void UiBuilder::AddTextMesh(const TextMesh &text) {
    if (text.GetText().empty()) {
        return;
    }
    glm::vec4 color = text.DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    const TextLayoutResult &layout = text.Layout();
    const GameObject &object = *text.GetGameObject();
    // Local units here are font pixels: the block is scaled by characterSize.
    glm::mat4 world = glm::scale(object.GetTransform().LocalToWorld(), glm::vec3(text.characterSize));
    glm::vec4 a = m_viewProj * (world * glm::vec4(0, 0, 0, 1)),
              b = m_viewProj * (world * glm::vec4(0, 100, 0, 1));
    float ppu = 1.0f;
    if (std::abs(a.w) > 1e-6f && std::abs(b.w) > 1e-6f) {
        glm::vec2 pa = glm::vec2(a) / a.w * 0.5f * m_screen, pb = glm::vec2(b) / b.w * 0.5f * m_screen;
        ppu = std::max(glm::length(pb - pa) / 100.0f, 1e-3f);
    }
    int row = static_cast<int>(text.anchor) / 3, col = static_cast<int>(text.anchor) % 3;
    GlyphRun run;
    run.lines = &layout.lines;
    run.widths = &layout.widths;
    run.fontSize = layout.fontSize;
    run.lineHeight = layout.lineHeight;
    run.rect = {-0.5f * col * layout.size.x, -(1.0f - 0.5f * row) * layout.size.y, layout.size.x,
                layout.size.y};
    run.alignment = text.anchor;
    run.bold = text.bold;
    run.pixelSize = GlyphPixels(layout.fontSize, ppu);
    float fontPixels = static_cast<float>(run.pixelSize) / std::max(layout.fontSize, 1e-3f);
    run.outlinePx = text.outline ? OutlinePixels(text.outlineWidth * fontPixels) : 0;
    LayGlyphs(run, m_scratchGlyphs);
    glm::vec4 roles[3] = {glm::vec4(0.0f), text.outlineColor, color};
    roles[1].a *= color.a;
    for (const LocalGlyph &g : m_scratchGlyphs) {
        UiQuad q;
        q.mode = QuadMode::Glyph;
        q.page = g.page;
        q.uv = g.uv;
        q.color = q.color2 = roles[g.role];
        Place(q, world, {g.position.x, g.position.y, g.size.x, g.size.y});
        Push(q);
    }
}

// The sprite's atlas path in a kept buffer: building it fresh allocated once per drawn sprite a frame.
const std::string &UiBuilder::SpritePath(const std::string &atlas, const std::string &sprite) {
    m_spritePath.assign("Atlas/").append(atlas).append("/").append(sprite);
    return m_spritePath;
}

void UiBuilder::AddWorldSprite(const SpriteRenderer &sprite) {
    const SpriteFrame *frame = m_assets && !sprite.Sprite().empty()
                                   ? m_assets->FindSprite(SpritePath(sprite.Atlas(), sprite.Sprite()))
                                   : nullptr;
    if (!frame || sprite.color.a <= 0.0f) {
        return;
    }
    glm::vec2 size = sprite.size.x > 0.0f && sprite.size.y > 0.0f
                         ? sprite.size
                         : glm::vec2(frame->size) / SpriteRenderer::PIXELS_PER_UNIT;
    UiQuad q;
    q.mode = QuadMode::Sprite;
    q.uv = frame->uv;
    q.page = frame->page;
    q.color = q.color2 = sprite.color;
    Place(q, sprite.GetGameObject()->GetTransform().LocalToWorld(),
          {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    Push(q);
}

void UiBuilder::WalkEffects(const GameObject &object, const Camera &camera) {
    if (!object.ActiveInHierarchy() || object.GetComponent<Canvas>()) {
        return;
    }
    if (camera.SeesLayer(object.Layer())) {
        if (const auto *ps = object.GetComponent<ParticleSystem>();
            ps && ps->Enabled() && !ps->Particles().empty()) {
            AddParticles(*ps);
        }
        if (const auto *sr = object.GetComponent<SpriteRenderer>(); sr && sr->Enabled()) {
            AddWorldSprite(*sr);
        }
        if (const auto *tm = object.GetComponent<TextMesh>(); tm && tm->Enabled()) {
            AddTextMesh(*tm);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        WalkEffects(*object.GetChild(i), camera);
    }
}

void UiBuilder::AddSceneEffects(const Scene &scene, const Camera &camera, RenderAssets *assets,
                                FramePlan &out) {
    m_out = &out;
    m_assets = assets;
    m_screen = {std::max(out.pixelWidth, 1), std::max(out.pixelHeight, 1)};
    const CameraPass &pass = out.passes.back();
    m_viewProj = pass.projection * pass.view;
    const Transform *t = camera.GetTransform();
    m_cameraRight = t ? t->Right() : glm::vec3(1, 0, 0);
    m_cameraUp = t ? t->Up() : glm::vec3(0, 1, 0);
    m_depthTest = true;
    for (int i = 0; i < scene.RootCount(); ++i) {
        WalkEffects(*scene.GetRoot(i), camera);
    }
    CloseRun();
}

} // namespace host
