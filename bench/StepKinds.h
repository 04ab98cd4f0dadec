#pragma once
// StepKinds: a frame plan's steps sorted into the kinds of work the factory screen draws, so a
// benchmark can leave one kind out in turns, in the renderer's frame and in the flat limit's, and
// see what each kind costs in both (GlRenderer::SetStepFilter, LimitFrame::Draw).
#include <array>

#include "host/render/FramePlan.h"

namespace bench {

enum class StepKind {
    SceneModels,  // a scene camera's models (instanced batches)
    Still,        // the still layer: its picture put back, or baked
    Shadows,      // blob shadows
    Sky,          // a scene camera's backdrop bands (its first quad run, plain colour)
    WorldGlyphs,  // glyph runs in a scene pass (world canvases' labels, pop-ups)
    WorldQuads,   // the other quad runs in a scene pass (shapes, sprites, particles)
    ScreenModels, // models placed in screen canvases
    ScreenShapes, // screen quad runs by program: distance-field shapes
    ScreenSprites,
    ScreenGlyphs,
    ScreenFlat, // big plain rects
    ClearDepth, // depth clears between groups of models
    COUNT
};

inline const char *StepKindName(StepKind kind) {
    static constexpr std::array<const char *, static_cast<size_t>(StepKind::COUNT)> NAMES = {
        "scene_models",  "still",         "shadows",        "sky",           "world_glyphs", "world_quads",
        "screen_models", "screen_shapes", "screen_sprites", "screen_glyphs", "screen_flat",  "clear_depth"};
    return NAMES[static_cast<size_t>(kind)];
}

// A screen canvas's pass is orthographic; a scene camera's is a perspective one.
inline bool ScreenPass(const host::CameraPass &pass) { return pass.projection[3][3] == 1.0f; }

inline StepKind KindOf(const host::FramePlan &plan, const host::CameraPass &pass,
                       const host::DrawStep &step) {
    using Kind = host::DrawStep::Kind;
    bool screen = ScreenPass(pass);
    switch (step.kind) {
    case Kind::Meshes:
        return screen ? StepKind::ScreenModels : StepKind::SceneModels;
    case Kind::StillMeshes:
        return StepKind::Still;
    case Kind::Shadows:
        return StepKind::Shadows;
    case Kind::ClearDepth:
        return StepKind::ClearDepth;
    case Kind::Quads:
        break;
    }
    if (screen) {
        return step.program == host::QuadProgram::Flat   ? StepKind::ScreenFlat
               : step.source == host::QuadSource::Glyph  ? StepKind::ScreenGlyphs
               : step.source == host::QuadSource::Sprite ? StepKind::ScreenSprites
                                                         : StepKind::ScreenShapes;
    }
    // The backdrop is the pass's first quad run (plain bands), drawn right after the opaque models.
    bool first = true;
    for (auto s = pass.firstStep; s < pass.firstStep + pass.stepCount && &plan.steps[s] != &step; ++s) {
        first = first && plan.steps[s].kind != Kind::Quads;
    }
    if (first && step.program == host::QuadProgram::Flat) {
        return StepKind::Sky;
    }
    return step.source == host::QuadSource::Glyph ? StepKind::WorldGlyphs : StepKind::WorldQuads;
}

} // namespace bench
