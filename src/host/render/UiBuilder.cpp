/*
 * Walks canvas trees depth first and turns what they show into quads and mesh steps of a
 * FramePlan, so the order of the hierarchy is the order of painting. Quads gather in the shared
 * QuadRuns until a Flush; AddModels flushes first, so that its step lands after the quads met
 * before it. AddScreenCanvases opens a pass and begins the runs on it, while AddWorldCanvases adds
 * to whatever the runs are already building, so they must have been begun by then. The scratch
 * lists are members so that their room is reused from call to call.
 */
#include "host/render/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/Camera.h"
#include "host/render/GlyphLayout.h"
#include "host/render/MeshRenderer.h"
#include "host/render/QuadRuns.h"
#include "host/render/RenderAssets.h"
#include "host/render/SceneEffects.h"
#include "host/render/SmallSort.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/Shadow.h"
#include "host/ui/Text.h"

namespace host {

namespace {

// Clips are x0, y0, x1, y1. Bounds this wide let the first mask met give its own rectangle
// unchanged through Intersect.
constexpr glm::vec4 NO_CLIP{-1e9f, -1e9f, 1e9f, 1e9f};

// Rectangles that do not meet give an inverted result: x 0..10 with 20..30 becomes 20..10. It
// stays inverted under further masks, since the low corner can only rise and the high one only
// fall.
glm::vec4 Intersect(const glm::vec4 &a, const glm::vec4 &b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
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

} // namespace

// A point at z = 5 becomes z = -5, which lies within the depth range UiProjection keeps (-0.1 to
// -1000).
glm::mat4 UiBuilder::UiView() {
    // The UI camera sits at the origin looking along +Z: only the mirror into OpenGL.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 UiBuilder::UiProjection(float aspect) {
    float h = UI_CAMERA_HALF_HEIGHT;
    return glm::ortho(-h * aspect, h * aspect, -h, h, 0.1f, 1000.0f);
}

// Fills in one quad from the image's style, then pushes it after an optional shadow copy. The
// early returns all come before the first push, so an image that is skipped leaves no shadow
// behind.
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
    const SpriteFrame *frame =
        style.shape == ImageShape::Sprite ? m_runs.FindSprite(image.Atlas(), image.Sprite()) : nullptr;
    // A Sprite style whose lookup gives null also takes the else branch, and shows as a shape with
    // radius 0.
    if (frame) {
        q.mode = QuadMode::Sprite;
        q.uv = frame->uv;
        q.page = frame->page;
        q.texels = frame->size;
        // Shrinks the side that is too long and centres the rest. A 200x100 sprite (aspect 2) in a
        // 300x100 rectangle gets width 200 and moves right by 50; in a 100x100 one it gets height
        // 50 and moves by 25 in y. The tests for zero sizes guard the divisions.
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
        // The outline takes only the image's alpha, not its tint: an outline alpha of 0.5 on an
        // image at 0.5 ends at 0.25.
        q.outlineColor = style.outlineColor * glm::vec4(1, 1, 1, color.a);
    }
    q.color = color;
    q.color2 = color;
    // Two equal colours make a flat quad, so a sprite stays flat even if its style asks for a
    // gradient.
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
        // Copied once the fill is set, so a half-filled bar casts a half-filled shadow, and pushed
        // first to lie beneath. The outline is dropped to leave the shadow a single colour, and
        // its alpha is scaled so that it fades with the image.
        UiQuad s = q;
        Rect moved = local;
        moved.x += shadow->effectDistance.x;
        moved.y += shadow->effectDistance.y;
        glm::vec4 c = shadow->EffectColor();
        c.a *= color.a;
        s.color = s.color2 = c;
        s.outline = 0.0f;
        if (s.mode == QuadMode::Sprite) {
            s.mode = QuadMode::SpriteMask; // the sprite's own alpha shapes its shadow
        }
        m_runs.PushRect(s, world, moved, frame);
    }
    m_runs.PushRect(q, world, local, frame);
}

// The layout already holds a glyph for each role of the text (its own shadow, outline and fill),
// so this only picks colours and offsets. It is asked for at the pixels per unit of the world
// matrix, so it depends on the scale on screen.
void UiBuilder::AddText(const Text &text, const glm::vec4 &clip) {
    if (text.GetText().empty() || !text.GetGameObject()->GetRectTransform()) {
        return;
    }
    glm::vec4 color = text.DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    const GameObject &object = *text.GetGameObject();
    const glm::mat4 &world = object.GetTransform().LocalToWorld();
    const std::vector<GlyphLayout::Glyph> &glyphs =
        m_glyphs.ForText(text, m_runs.PixelsPerUnit(world), m_runs.Assets());
    const Text::Settings &set = text.GetSettings();
    const Shadow *shadow = object.GetComponent<Shadow>();
    // Indexed below by the value of GlyphLayout::Role, so the order here must match that enum and
    // a new role needs an entry.
    glm::vec4 roles[3] = {set.shadowColor, set.outlineColor, color};
    roles[0].a *= color.a;
    roles[1].a *= color.a;
    auto emit = [&](const GlyphLayout::Glyph &g, const glm::vec4 &c, glm::vec2 shift) {
        UiQuad q;
        q.mode = QuadMode::Glyph;
        q.page = g.page;
        q.uv = g.uv;
        q.color = q.color2 = c;
        q.clip = clip;
        QuadRuns::Place(q, world, {g.position.x + shift.x, g.position.y + shift.y, g.size.x, g.size.y});
        m_runs.Push(q);
    };
    using Role = GlyphLayout::Role;
    if (shadow && shadow->Enabled()) {
        glm::vec4 c = shadow->EffectColor();
        c.a *= color.a;
        for (const GlyphLayout::Glyph &g : glyphs) {
            // With the text's own shadow on, only the fill glyphs are repeated for the Shadow
            // component; without it the outline glyphs are too, so that the shadow is as wide as
            // the outlined letters.
            if (g.role == Role::Fill || (g.role == Role::Outline && !set.shadow)) {
                emit(g, c, shadow->effectDistance);
            }
        }
    }
    // A second loop, after the whole shadow, so that no letter's shadow falls on the face of its
    // neighbour.
    for (const GlyphLayout::Glyph &g : glyphs) {
        emit(g, roles[static_cast<int>(g.role)], {0.0f, 0.0f});
    }
}

// Gathers the mesh renderers beneath the object into one Meshes step, whose batches each cover a
// contiguous range of the plan's instances. With no renderers it returns before the flush, so the
// run of quads is not split.
void UiBuilder::AddModels(const GameObject &object) {
    m_meshes.clear();
    object.GetComponentsInChildren(m_meshes);
    if (m_meshes.empty()) {
        return;
    }
    FramePlan &out = m_runs.Out();
    m_runs.Flush();
    // The last pass in the plan must be the one the runs are building, since its matrices place
    // the models on the screen.
    const CameraPass &pass = out.passes.back();
    glm::mat4 viewProj = pass.projection * pass.view;
    // Starts inverted, so the first box sets all four sides and a rectangle that never grew
    // overlaps nothing.
    glm::vec4 rect{1e30f, 1e30f, -1e30f, -1e30f};
    DrawStep step;
    step.kind = DrawStep::Kind::Meshes;
    step.first = static_cast<uint32_t>(out.batches.size());
    step.blend = false; // unless one is see-through
    // Grouped by mesh, in hierarchy order within a mesh.
    m_models.clear();
    for (const MeshRenderer *mesh : m_meshes) {
        m_models.push_back({mesh, PlaceMesh(mesh->kind, mesh->size, mesh->radius).key,
                            static_cast<uint32_t>(m_models.size())});
    }
    // std::sort is not stable, so `order` settles ties. Equal keys end up side by side, which lets
    // the loop below join them by looking only at the last batch.
    std::sort(m_models.begin(), m_models.end(), [](const UiModel &a, const UiModel &b) {
        return a.key == b.key ? a.order < b.order : a.key < b.key;
    });
    for (const UiModel &model : m_models) {
        MeshKey key;
        MeshInstance inst;
        glm::mat4 box;
        if (!MakeInstance(*model.mesh, key, inst, &box)) {
            continue;
        }
        if (!GrowScreenRect(viewProj * box, out.pixelWidth, out.pixelHeight, rect)) {
            rect = {-1e30f, -1e30f, 1e30f, 1e30f}; // reaching behind the eye: anywhere
        }
        bool mirrored = IsMirrored(inst);
        // The size test starts the step's first batch, and keeps it from joining one of an earlier
        // step with the same mesh. Three models of one mesh with mirrored no, yes, no make three
        // batches.
        if (out.batches.size() == step.first || !(out.batches.back().key == key) ||
            out.batches.back().mirrored != mirrored) {
            out.batches.push_back({key, static_cast<uint32_t>(out.instances.size()), 0, mirrored});
        }
        out.instances.push_back(inst);
        ++out.batches.back().count;
        // One see-through model makes the whole step blend; an alpha of 0.9995 still counts as
        // opaque.
        step.blend = step.blend || inst.color.a < 0.999f;
    }
    step.count = static_cast<uint32_t>(out.batches.size()) - step.first;
    // Models draw over the UI before them, so they test depth only against each other: the depth
    // earlier models wrote is cleared first where they cover it (each clear costs the software
    // renderer about as much as a full-window quad).
    if (!m_screenPass || DepthWrittenUnder(rect)) {
        out.steps.push_back({DrawStep::Kind::ClearDepth});
        // Only models drawn after the clear count from here. Models at x 0..100 and 200..300 share
        // the depth; a third at 50..150 on the same rows forces a clear, and the list then holds
        // the third alone.
        m_depthRects.clear();
    }
    m_depthRects.push_back(rect);
    out.steps.push_back(step);
    out.drawCalls += static_cast<int>(step.count);
}

// The comparisons are strict, so rectangles that only share an edge, such as x 0..10 and 10..20,
// need no clear.
bool UiBuilder::DepthWrittenUnder(const glm::vec4 &rect) const {
    return std::any_of(m_depthRects.begin(), m_depthRects.end(), [&](const glm::vec4 &r) {
        return rect.x < r.z && r.x < rect.z && rect.y < r.w && r.y < rect.w;
    });
}

// A part of a canvas switched off: the meshes of any 3D models in it (the flying bonus box while it
// is away, its other kinds while one shows) are noted for the renderer to build ahead, and the
// lists AddModels fills get room for them: the frame they first show in builds no mesh.
void UiBuilder::NoteHidden(const GameObject &object) {
    m_meshes.clear();
    object.GetComponentsInChildren(m_meshes, true);
    for (const MeshRenderer *mesh : m_meshes) {
        m_runs.Out().hiddenMeshes.push_back(PlaceMesh(mesh->kind, mesh->size, mesh->radius).key);
    }
    // m_meshes already grew as it was filled, so only m_models needs its room asked for.
    m_models.reserve(m_meshes.size());
}

// Draws the object before its children, so they lie over it. `clip` is passed by value: a mask
// narrows it for its own subtree and leaves its siblings alone.
void UiBuilder::Walk(const GameObject &object, glm::vec4 clip) {
    if (!object.ActiveInHierarchy()) {
        NoteHidden(object);
        return;
    }
    // The children are not walked, because AddModels has already gathered the renderers beneath;
    // going on would draw them twice.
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
        SceneEffects::AddParticles(*ps, m_runs); // a window's sparkle, in its place in the order
    }
    // Applied after the object's own image and text, so a mask cuts only its children.
    if (const RectMask2D *mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        clip = Intersect(clip, m_runs.ScreenRect(object));
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.GetChild(i), clip);
    }
}

void UiBuilder::AddScreenCanvases(const std::vector<const Canvas *> &canvases, RenderAssets *assets,
                                  FramePlan &out) {
    if (canvases.empty()) {
        return;
    }
    // Sorts a copy, leaving the caller's list as it is. Canvases A, B, C with orders 1, 0, 1 are
    // drawn B, A, C.
    m_canvases.assign(canvases.begin(), canvases.end());
    SmallStableSort(m_canvases,
                    [](const Canvas *a, const Canvas *b) { return a->sortingOrder < b->sortingOrder; });
    CameraPass pass;
    // A window of zero pixels counts as one pixel, which avoids dividing by zero.
    float aspect =
        static_cast<float>(std::max(out.pixelWidth, 1)) / static_cast<float>(std::max(out.pixelHeight, 1));
    pass.view = UiView();
    pass.projection = UiProjection(aspect);
    pass.clear = ClearMode::Depth;
    pass.firstStep = static_cast<uint32_t>(out.steps.size());
    // Pushed before the walk because AddModels reads the pass back from the plan.
    out.passes.push_back(pass);
    m_runs.Begin(out, assets, pass, nullptr, false); // the UI camera is not turned
    m_screenPass = true;                             // its depth is cleared as it begins
    m_depthRects.clear();
    for (const Canvas *canvas : m_canvases) {
        Walk(*canvas->GetGameObject(), NO_CLIP);
    }
    // The last quads must become steps before the count is taken, or the pass would leave them
    // out. The count goes into the plan's pass, as the local one was copied when pushed.
    m_runs.Flush();
    m_screenPass = false;
    out.passes.back().stepCount = static_cast<uint32_t>(out.steps.size()) - out.passes.back().firstStep;
}

// Draws in the order given, without sorting; the layer of the canvas's own object decides for its
// whole tree. The last quads stay in the runs for whoever began the pass to flush.
void UiBuilder::AddWorldCanvases(const std::vector<const Canvas *> &canvases, const Camera &camera) {
    for (const Canvas *canvas : canvases) {
        if (camera.SeesLayer(canvas->GetGameObject()->Layer())) {
            Walk(*canvas->GetGameObject(), NO_CLIP);
        }
    }
}

} // namespace host
