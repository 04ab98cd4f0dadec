/*
 * Turns particles, world sprites, text labels and gradients into UiQuads and pushes them into the
 * shared QuadRuns. Add drops the objects whose layer the camera does not see, AddObject picks the
 * components that belong to the wanted part, and one method per kind builds the quads. Their order
 * is the order of the list, so the caller decides what comes first.
 */
#include "host/render/SceneEffects.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/Camera.h"
#include "host/render/GlyphLayout.h"
#include "host/render/QuadRuns.h"
#include "host/render/RenderAssets.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/VerticalGradient.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/TextMesh.h"

namespace host {

bool SceneEffects::IsEffect(const Component &component) {
    return component.IsA(ParticleSystem::Key()) || component.IsA(SpriteRenderer::Key()) ||
           component.IsA(TextMesh::Key()) || component.IsA(VerticalGradient::Key());
}

void SceneEffects::Add(const std::vector<const GameObject *> &objects, const Camera &camera, Part part) {
    for (const GameObject *object : objects) {
        if (camera.SeesLayer(object->Layer())) {
            AddObject(*object, part);
        }
    }
}

void SceneEffects::AddObject(const GameObject &object, Part part) {
    // An object may carry a gradient as well as effects; each call handles one part only, so Add
    // has to run once for each part to show both.
    if (part == Part::Backdrops) {
        if (const auto *gradient = object.GetComponent<VerticalGradient>(); gradient && gradient->Enabled()) {
            AddGradient(*gradient);
        }
        return;
    }
    if (const auto *ps = object.GetComponent<ParticleSystem>();
        ps && ps->Enabled() && !ps->Particles().empty()) {
        AddParticles(*ps, m_runs);
    }
    if (const auto *sr = object.GetComponent<SpriteRenderer>(); sr && sr->Enabled()) {
        AddWorldSprite(*sr);
    }
    if (const auto *tm = object.GetComponent<TextMesh>(); tm && tm->Enabled()) {
        AddTextMesh(*tm);
    }
}

// The sprite is looked up once for the whole system. Without a frame the particles are still
// drawn, as dots.
void SceneEffects::AddParticles(const ParticleSystem &system, QuadRuns &runs) {
    const ParticleSystem::Settings &set = system.settings;
    const SpriteFrame *frame = runs.FindSprite(set.atlas, set.sprite);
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
        // With w = 1 the object's translation applies to a local position too; world positions
        // skip the matrix.
        glm::vec3 pos = set.worldSpace ? p.position : glm::vec3(world * glm::vec4(p.position, 1.0f));
        UiQuad q;
        // The axes span the full side and the origin is a corner, so half of both is taken off the
        // centre. With size 2, right (1,0,0), up (0,1,0) and centre (5,5,0), the origin is
        // (4,4,0).
        q.axisX = runs.CameraRight() * size;
        q.axisY = runs.CameraUp() * size;
        q.origin = pos - (q.axisX + q.axisY) * 0.5f;
        q.color = q.color2 = color;
        // A nominal size, the same for every particle: the dot's radius of 50 is half of it, which
        // rounds the square into a circle whatever its world size.
        q.sizePx = {100.0f, 100.0f};
        if (frame) {
            q.mode = QuadMode::Sprite;
            q.uv = frame->uv;
            q.page = frame->page;
        } else {
            q.radius = 50.0f; // a round dot
        }
        runs.Push(q);
    }
}

void SceneEffects::AddTextMesh(const TextMesh &text) {
    if (text.GetText().empty()) {
        return;
    }
    glm::vec4 color = text.DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    // Local units here are font pixels: the block is scaled by characterSize.
    glm::mat4 world =
        glm::scale(text.GetGameObject()->GetTransform().LocalToWorld(), glm::vec3(text.characterSize));
    // Indexed by the glyph's role: 0 is fully clear, 1 the outline, 2 the text itself.
    glm::vec4 roles[3] = {glm::vec4(0.0f), text.outlineColor, color};
    // The outline fades with its text: an outline alpha of 0.5 on text at 0.4 gives 0.2.
    roles[1].a *= color.a;
    for (const GlyphLayout::Glyph &g :
         m_glyphs.ForTextMesh(text, m_runs.PixelsPerUnit(world), m_runs.Assets())) {
        UiQuad q;
        q.mode = QuadMode::Glyph;
        q.page = g.page;
        q.uv = g.uv;
        q.color = q.color2 = roles[static_cast<int>(g.role)];
        QuadRuns::Place(q, world, {g.position.x, g.position.y, g.size.x, g.size.y});
        m_runs.Push(q);
    }
}

void SceneEffects::AddWorldSprite(const SpriteRenderer &sprite) {
    const SpriteFrame *frame = m_runs.FindSprite(sprite.Atlas(), sprite.Sprite());
    if (!frame || sprite.color.a <= 0.0f) {
        return;
    }
    // Both sides must be positive for the set size to count; otherwise a frame of 200 x 50 pixels
    // becomes 2 x 0.5 units.
    glm::vec2 size = sprite.size.x > 0.0f && sprite.size.y > 0.0f
                         ? sprite.size
                         : glm::vec2(frame->size) / SpriteRenderer::PIXELS_PER_UNIT;
    UiQuad q;
    q.mode = QuadMode::Sprite;
    q.uv = frame->uv;
    q.page = frame->page;
    q.texels = frame->size;
    q.color = q.color2 = sprite.color;
    m_runs.PushRect(q, sprite.GetGameObject()->GetTransform().LocalToWorld(),
                    {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, frame);
}

// One quad for each pair of neighbouring stops, blending from the upper colour to the lower, so
// fewer than two stops draw nothing. Stops are measured as fractions from the top: with height 10
// and stops at 0, 0.3 and 1, the quads run from 5 to 2 and from 2 to -5.
void SceneEffects::AddGradient(const VerticalGradient &gradient) {
    const glm::mat4 &world = gradient.GetGameObject()->GetTransform().LocalToWorld();
    glm::vec2 half = gradient.size * 0.5f;
    const std::vector<VerticalGradient::Stop> &stops = gradient.stops;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        float top = half.y - stops[i].at * gradient.size.y,
              bottom = half.y - stops[i + 1].at * gradient.size.y;
        // Written as a negation so that a NaN height is dropped along with empty and reversed
        // bands. A band is clear only if both its stops are, since one visible stop still fades
        // across it.
        if (!(top > bottom) || (stops[i].color.a <= 0.0f && stops[i + 1].color.a <= 0.0f)) {
            continue;
        }
        UiQuad q;
        q.color = stops[i].color;
        q.color2 = stops[i + 1].color;
        q.inside = true; // no edge to soften: the plain program
        QuadRuns::Place(q, world, {-half.x, bottom, gradient.size.x, top - bottom});
        m_runs.Push(q);
    }
}

} // namespace host
