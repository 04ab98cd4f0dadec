#include "host/render/QuadRuns.h"

#include <algorithm>
#include <cmath>

#include "host/render/Headroom.h"
#include "host/render/RenderAssets.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Transform.h"

namespace host {

namespace {

constexpr float LARGE_QUAD_SHARE = 0.125f; // of the window: plain quads this big get a cheaper program
constexpr glm::vec4 EVERYWHERE{-1e9f, -1e9f, 1e9f, 1e9f};
constexpr int CELL = 32; // pixels per side of a cell of the overlap index
// A shape whose inside is at least this many window pixels each way is drawn in pieces (below it
// the eight more triangles cost the software renderer about what the plain inside saves); the
// inside keeps this many pixels clear of the soft edge.
constexpr float SPLIT_INSIDE_PX = 48.0f;
constexpr float EDGE_CLEARANCE_PX = 2.0f;
// Corners whose depths differ by less than this share of it count as one depth (flat on the screen).
constexpr float FLAT_DEPTH = 1e-4f;

QuadSource SourceOf(const UiQuad &q) {
    switch (q.mode) {
    case QuadMode::Sprite:
    case QuadMode::SpriteMask:
        return QuadSource::Sprite;
    case QuadMode::Glyph:
        return QuadSource::Glyph;
    case QuadMode::Shape:
        break;
    }
    return QuadSource::Shape;
}

// The part of a sprite's quad (x0, y0, x1, y1 in 0..1 of it, from its bottom-left) whose pixels can
// read an inked texel when the quad is drawn from mip `level` (level texels are blocks of level-0
// ones, the page's texels halved from its top-left). Bilinear filtering at u (in that level's
// texels) reads the two texels floor(u - 0.5) and the next, so nothing inked is read from half a
// texel past the blocks holding ink; every pixel outside the part drew nothing (all zero,
// premultiplied). The whole quad when the ink or the level is not known.
glm::vec4 InkedPart(const SpriteFrame &sprite, int level) {
    const glm::ivec4 &box = sprite.box, &ink = sprite.ink;
    if (ink.z <= ink.x || ink.w <= ink.y || box.z <= box.x || box.w <= box.y || level < 0 ||
        level >= sprite.levels) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const int step = 1 << level;
    auto from = [step](int first) { return (static_cast<float>(first / step) - 0.5f) * step; };
    auto to = [step](int end) { return (static_cast<float>((end - 1) / step) + 1.5f) * step; };
    float x0 = std::max(from(ink.x), static_cast<float>(box.x));
    float x1 = std::min(to(ink.z), static_cast<float>(box.z));
    float top = std::max(from(ink.y), static_cast<float>(box.y));
    float bottom = std::min(to(ink.w), static_cast<float>(box.w));
    glm::vec2 size(box.z - box.x, box.w - box.y);
    return {(x0 - box.x) / size.x, (box.w - bottom) / size.y, (x1 - box.x) / size.x, (box.w - top) / size.y};
}

} // namespace

void QuadRuns::Begin(FramePlan &out, RenderAssets *assets, const CameraPass &pass, const Transform *camera,
                     bool depthTest) {
    if (m_out && !m_quads.empty()) {
        Flush(); // a part left open goes where it was meant to
    }
    m_out = &out;
    m_assets = assets;
    m_screen = {std::max(out.pixelWidth, 1), std::max(out.pixelHeight, 1)};
    m_viewProj = pass.projection * pass.view;
    m_depthTest = depthTest;
    m_cameraRight = camera ? camera->Right() : glm::vec3(1, 0, 0);
    m_cameraUp = camera ? camera->Up() : glm::vec3(0, 1, 0);
    glm::ivec2 grid = (glm::ivec2(m_screen) + (CELL - 1)) / CELL;
    if (grid != m_grid) {
        m_grid = grid;
        m_cells.assign(static_cast<size_t>(grid.x) * grid.y, -1);
    }
}

bool QuadRuns::ScreenBox(const UiQuad &q, glm::vec4 &box) const {
    box = {0.0f, 0.0f, m_screen.x, m_screen.y};
    glm::vec3 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisY, q.origin + q.axisX + q.axisY};
    glm::vec4 r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const glm::vec3 &c : corners) {
        glm::vec4 clip = m_viewProj * glm::vec4(c, 1.0f);
        if (!(clip.w > 1e-6f)) {
            r = box; // behind the eye or broken: anywhere
            break;
        }
        glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * m_screen;
        r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y)};
    }
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) {
        r = box;
    }
    box = {std::max({box.x, r.x, q.clip.x}), std::max({box.y, r.y, q.clip.y}),
           std::min({box.z, r.z, q.clip.z}), std::min({box.w, r.w, q.clip.w})};
    return box.x < box.z && box.y < box.w;
}

void QuadRuns::CellRange(const glm::vec4 &box, glm::ivec4 &cells) const {
    auto cell = [](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v / CELL)), 0, count - 1);
    };
    // Edges that only touch a cell's border do not reach into it.
    cells = {cell(box.x, m_grid.x), cell(box.y, m_grid.y), cell(std::nextafter(box.z, box.x), m_grid.x),
             cell(std::nextafter(box.w, box.y), m_grid.y)};
}

QuadProgram QuadRuns::ProgramFor(const UiQuad &q) const {
    if (q.inside) {
        return QuadProgram::Flat;
    }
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

// GL's nearest mip level for a quad flat on the screen: the level of detail is log2 of the texels per
// pixel along the quad's more squeezed side, rounded half down; 0 when it is drawn enlarged. A quad in
// a perspective view is flat on the screen when its corners are all at one depth (the backdrop that
// faces the camera); one seen at a slant (a floor's overlay) changes level across it.
int QuadRuns::LevelFor(const UiQuad &q) const {
    if (SourceOf(q) != QuadSource::Sprite || q.texels.x <= 0.0f || q.texels.y <= 0.0f) {
        return -1; // unknown size: per pixel
    }
    glm::vec2 p[3];
    float w[4];
    glm::vec3 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisY, q.origin + q.axisX + q.axisY};
    for (int i = 0; i < 4; ++i) {
        glm::vec4 clip = m_viewProj * glm::vec4(corners[i], 1.0f);
        if (!(clip.w > 1e-6f)) {
            return -1;
        }
        w[i] = clip.w;
        if (i < 3) {
            p[i] = glm::vec2(clip) / clip.w * 0.5f * m_screen;
        }
    }
    if (std::max({w[0], w[1], w[2], w[3]}) - std::min({w[0], w[1], w[2], w[3]}) > FLAT_DEPTH * w[0]) {
        return -1; // at a slant: per pixel
    }
    float across = glm::length(p[1] - p[0]), up = glm::length(p[2] - p[0]);
    if (!(across > 0.0f && up > 0.0f)) {
        return -1;
    }
    float lod = std::log2(std::max(q.texels.x / across, q.texels.y / up));
    if (!std::isfinite(lod) || lod <= 0.5f) {
        return 0;
    }
    return std::min(static_cast<int>(std::ceil(lod + 0.5f)) - 1, 15);
}

void QuadRuns::Push(const UiQuad &quad) {
    glm::vec4 box;
    if (!ScreenBox(quad, box)) {
        return; // outside the window or its clip rect: nothing of it would be drawn
    }
    Run key{
        SourceOf(quad), ProgramFor(quad), quad.fill != QuadFill::None, 0, LevelFor(quad), quad.clip, 0, 0};
    key.page = key.source == QuadSource::Shape ? 0 : quad.page;
    // The latest run with a quad that overlaps this one: it may join no run before that one.
    // Quads that only touch share no pixel (a pixel is drawn by the quad its centre is in).
    glm::ivec4 cells;
    CellRange(box, cells);
    int below = -1;
    for (int y = cells.y; y <= cells.w; ++y) {
        for (int x = cells.x; x <= cells.z; ++x) {
            for (int e = m_cells[static_cast<size_t>(y) * m_grid.x + x]; e >= 0; e = m_entries[e].next) {
                const Entry &other = m_entries[e];
                int at = m_runs[other.run].position;
                if (at > below && box.x < other.box.z && other.box.x < box.z && box.y < other.box.w &&
                    other.box.y < box.w) {
                    below = at;
                }
            }
        }
    }
    // Join the latest run of its kind drawn after those, or open one right after them.
    int join = -1;
    for (int at = static_cast<int>(m_order.size()) - 1; at >= 0 && at >= below; --at) {
        if (m_runs[m_order[at]] == key) {
            join = m_order[at];
            break;
        }
    }
    if (join < 0) {
        join = static_cast<int>(m_runs.size());
        m_runs.push_back(key);
        m_order.insert(m_order.begin() + (below + 1), join);
        for (size_t at = static_cast<size_t>(below + 1); at < m_order.size(); ++at) {
            m_runs[m_order[at]].position = static_cast<int>(at);
        }
    }
    ++m_runs[join].count;
    m_quadRun.push_back(static_cast<uint32_t>(join));
    m_quads.push_back(quad);
    for (int y = cells.y; y <= cells.w; ++y) {
        for (int x = cells.x; x <= cells.z; ++x) {
            int &head = m_cells[static_cast<size_t>(y) * m_grid.x + x];
            m_entries.push_back({box, join, head});
            head = static_cast<int>(m_entries.size()) - 1;
        }
    }
}

void QuadRuns::Flush() {
    if (m_quads.empty()) {
        return;
    }
    FramePlan &out = *m_out;
    auto next = static_cast<uint32_t>(out.quads.size());
    m_runFirst.resize(m_runs.size());
    for (int id : m_order) {
        const Run &run = m_runs[id];
        m_runFirst[id] = next;
        DrawStep step;
        step.kind = DrawStep::Kind::Quads;
        step.first = next;
        step.count = run.count;
        step.depthTest = m_depthTest;
        step.source = run.source;
        step.program = run.program;
        step.filled = run.filled;
        step.level = run.level;
        step.clip = run.clip;
        (run.source == QuadSource::Glyph ? step.glyphPage : step.spritePage) = run.page;
        out.steps.push_back(step);
        ++out.drawCalls;
        next += run.count;
    }
    out.quads.resize(next);
    for (size_t i = 0; i < m_quads.size(); ++i) {
        out.quads[m_runFirst[m_quadRun[i]]++] = m_quads[i];
    }
    ClearWithHeadroom(m_runs);
    m_runFirst.reserve(m_runs.capacity());
    ClearWithHeadroom(m_order);
    ClearWithHeadroom(m_quads);
    ClearWithHeadroom(m_quadRun);
    ClearWithHeadroom(m_entries);
    std::fill(m_cells.begin(), m_cells.end(), -1);
}

void QuadRuns::Place(UiQuad &q, const glm::mat4 &world, const Rect &local) {
    glm::vec3 bl(world * glm::vec4(local.x, local.y, 0.0f, 1.0f));
    glm::vec3 br(world * glm::vec4(local.x + local.width, local.y, 0.0f, 1.0f));
    glm::vec3 tl(world * glm::vec4(local.x, local.y + local.height, 0.0f, 1.0f));
    q.origin = bl;
    q.axisX = br - bl;
    q.axisY = tl - bl;
    q.sizePx = {std::abs(local.width), std::abs(local.height)};
}

void QuadRuns::PushRect(UiQuad q, const glm::mat4 &world, const Rect &local, const SpriteFrame *sprite) {
    QuadRuns::Place(q, world, local);
    if (sprite && m_inked && SourceOf(q) == QuadSource::Sprite) {
        PushInked(q, *sprite);
        return;
    }
    float pixels = PixelsPerUnit(world);
    float r = std::min(q.radius, std::min(std::abs(local.width), std::abs(local.height)) * 0.5f);
    float inset = std::max(r, q.outline) + EDGE_CLEARANCE_PX / pixels;
    glm::vec2 size = q.sizePx;
    bool plain = (q.radius <= 0.0f && q.outline <= 0.0f);
    if (q.mode != QuadMode::Shape || q.fill != QuadFill::None || plain || size.x < 1.0f || size.y < 1.0f ||
        (size.x - 2.0f * inset) * pixels < SPLIT_INSIDE_PX ||
        (size.y - 2.0f * inset) * pixels < SPLIT_INSIDE_PX) {
        Push(q);
        return;
    }
    // Every piece keeps the whole shape's corners and size; its part says where it lies, and a
    // gradient's colours are those at its bottom and top.
    glm::vec2 in = glm::vec2(inset) / size;
    glm::vec4 top = q.color, bottom = q.color2;
    glm::vec3 origin = q.origin, axisX = q.axisX, axisY = q.axisY;
    auto piece = [&](glm::vec4 part, bool inside) {
        UiQuad p = q;
        p.part = part;
        p.inside = inside;
        p.origin = origin + axisX * part.x + axisY * part.y;
        p.axisX = axisX * (part.z - part.x);
        p.axisY = axisY * (part.w - part.y);
        p.color = glm::mix(bottom, top, part.w);
        p.color2 = glm::mix(bottom, top, part.y);
        Push(p);
    };
    piece({in.x, in.y, 1.0f - in.x, 1.0f - in.y}, true);
    piece({0.0f, 0.0f, 1.0f, in.y}, false);
    piece({0.0f, 1.0f - in.y, 1.0f, 1.0f}, false);
    piece({0.0f, in.y, in.x, 1.0f - in.y}, false);
    piece({1.0f - in.x, in.y, 1.0f, 1.0f - in.y}, false);
}

void QuadRuns::PushInked(const UiQuad &q, const SpriteFrame &sprite) {
    const glm::vec4 whole{0.0f, 0.0f, 1.0f, 1.0f};
    int level = LevelFor(q);
    glm::vec4 part = InkedPart(sprite, level);
    if (part == whole || q.part != whole) {
        Push(q);
        return;
    }
    UiQuad p = q;
    p.part = part;
    p.origin = q.origin + q.axisX * part.x + q.axisY * part.y;
    p.axisX = q.axisX * (part.z - part.x);
    p.axisY = q.axisY * (part.w - part.y);
    p.uv = {glm::mix(q.uv.x, q.uv.z, part.x), glm::mix(q.uv.y, q.uv.w, part.y),
            glm::mix(q.uv.x, q.uv.z, part.z), glm::mix(q.uv.y, q.uv.w, part.w)};
    p.texels = q.texels * glm::vec2(part.z - part.x, part.w - part.y);
    // Its level is worked out again from the part: at the edge between two levels rounding may
    // pick the other one, whose blocks the part was not cut for.
    Push(LevelFor(p) == level ? p : q);
}

const SpriteFrame *QuadRuns::FindSprite(const std::string &atlas, const std::string &sprite) {
    if (!m_assets || sprite.empty()) {
        return nullptr;
    }
    m_spritePath.assign("Atlas/").append(atlas).append("/").append(sprite);
    return m_assets->FindSprite(m_spritePath);
}

float QuadRuns::PixelsPerUnit(const glm::mat4 &world) const {
    glm::vec4 a = m_viewProj * (world * glm::vec4(0, 0, 0, 1));
    glm::vec4 b = m_viewProj * (world * glm::vec4(0, 100, 0, 1));
    if (std::abs(a.w) < 1e-6f || std::abs(b.w) < 1e-6f) {
        return 1.0f;
    }
    glm::vec2 pa = glm::vec2(a) / a.w * 0.5f * m_screen, pb = glm::vec2(b) / b.w * 0.5f * m_screen;
    return std::max(glm::length(pb - pa) / 100.0f, 1e-3f);
}

glm::vec4 QuadRuns::ScreenRect(const GameObject &object) const {
    const RectTransform *rt = object.GetRectTransform();
    if (!rt) {
        return EVERYWHERE;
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

} // namespace host
