#include "host/render/QuadRuns.h"

#include <algorithm>
#include <cmath>

#include "host/render/RenderAssets.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Transform.h"

namespace host {

namespace {

constexpr float LARGE_QUAD_SHARE = 0.125f; // of the window: plain quads this big get a cheaper program
constexpr glm::vec4 EVERYWHERE{-1e9f, -1e9f, 1e9f, 1e9f};

} // namespace

void QuadRuns::Begin(FramePlan &out, RenderAssets *assets, const CameraPass &pass, const Transform *camera,
                     bool depthTest) {
    m_out = &out;
    m_assets = assets;
    m_screen = {std::max(out.pixelWidth, 1), std::max(out.pixelHeight, 1)};
    m_viewProj = pass.projection * pass.view;
    m_depthTest = depthTest;
    m_cameraRight = camera ? camera->Right() : glm::vec3(1, 0, 0);
    m_cameraUp = camera ? camera->Up() : glm::vec3(0, 1, 0);
    m_runStart = -1;
}

void QuadRuns::CloseRun() {
    if (m_runStart < 0) {
        return;
    }
    DrawStep &step = m_out->steps.back();
    step.count = static_cast<uint32_t>(m_out->quads.size()) - step.first;
    m_runStart = -1;
    ++m_out->drawCalls;
}

QuadProgram QuadRuns::ProgramFor(const UiQuad &q) const {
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

void QuadRuns::Push(const UiQuad &quad) {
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

void QuadRuns::Place(UiQuad &q, const glm::mat4 &world, const Rect &local) {
    glm::vec3 bl(world * glm::vec4(local.x, local.y, 0.0f, 1.0f));
    glm::vec3 br(world * glm::vec4(local.x + local.width, local.y, 0.0f, 1.0f));
    glm::vec3 tl(world * glm::vec4(local.x, local.y + local.height, 0.0f, 1.0f));
    q.origin = bl;
    q.axisX = br - bl;
    q.axisY = tl - bl;
    q.sizePx = {std::abs(local.width), std::abs(local.height)};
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
