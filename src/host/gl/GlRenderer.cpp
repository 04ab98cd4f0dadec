#include "host/gl/GlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <thread>
#include <vector>

#include "host/AssetRoot.h"
#include "host/FramePacing.h"
#include "host/Log.h"
#include "host/StartupPhases.h"
#include "host/gl/GlFlushBudget.h"
#include "host/gl/GlFrameQueue.h"
#include "host/gl/GlLoader.h"
#include "host/gl/GlMeshCache.h"
#include "host/gl/GlPipeline.h"
#include "host/gl/GlProgram.h"
#include "host/gl/GlRenderAssets.h"
#include "host/gl/GlShaders.h"
#include "host/gl/GlStillLayer.h"
#include "host/gl/GlStillMeshes.h"
#include "host/gl/GlWorker.h"
#include "host/gl/ShaderCacheStamp.h"
#include "host/gl/SpritePackRead.h"
#include "host/gl/TtfTextMeasurer.h"
#include "host/render/FrameBuilder.h"
#include "host/render/FramePlan.h"
#include "host/scene/Scene.h"

namespace host {

namespace {

// One corner of a UI quad as the shader reads it. Quads go out as plain
// indexed vertices: the software renderer handles one big vertex batch far
// better than hundreds of four-vertex instances.
struct GpuQuadVertex {
    glm::vec3 position;
    glm::vec2 local, uv;
    glm::vec4 color, outlineColor, shape, mode;
};

// A gradient goes out as its corners' colours: interpolated, they are the gradient.
void Pack(const UiQuad &q, std::vector<GpuQuadVertex> &out) {
    GpuQuadVertex v{q.origin,
                    {0.0f, 0.0f},
                    {q.uv.x, q.uv.y},
                    q.color,
                    q.outlineColor,
                    {q.sizePx, q.radius, q.outline},
                    {static_cast<float>(q.mode), static_cast<float>(q.fill), q.fillAmount,
                     static_cast<float>(q.fillOrigin + (q.fillClockwise ? 0 : 4))}};
    for (int corner = 0; corner < 4; ++corner) {
        float cx = static_cast<float>(corner & 1), cy = static_cast<float>(corner >> 1);
        v.position = q.origin + q.axisX * cx + q.axisY * cy;
        v.local = {cx ? q.part.z : q.part.x, cy ? q.part.w : q.part.y};
        v.uv = {cx ? q.uv.z : q.uv.x, cy ? q.uv.w : q.uv.y};
        v.color = cy ? q.color : q.color2;
        out.push_back(v);
    }
}

GLuint WhiteTexture() {
    GLuint tex = 0;
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return tex;
}

// What a first frame draws, by the shader state the software renderer compiles for it (glyph runs
// share the sprite runs': see GlAtlasPages); Still: a still layer's picture put back (GlStillLayer),
// which only the warm-up draws as a kind of its own.
enum class Warm { Meshes, Shadows, Shape, Sprite, Flat, Still, None };

Warm WarmKind(const DrawStep &step) {
    switch (step.kind) {
    case DrawStep::Kind::Meshes:
    case DrawStep::Kind::StillMeshes: // the same mesh state, baked or not
        return Warm::Meshes;
    case DrawStep::Kind::Shadows:
        return Warm::Shadows;
    case DrawStep::Kind::Quads:
        return step.program == QuadProgram::Flat  ? Warm::Flat
               : step.source == QuadSource::Shape ? Warm::Shape
                                                  : Warm::Sprite;
    default:
        return Warm::None;
    }
}

} // namespace

struct GlRenderer::Impl {
    ~Impl() { // the helpers count their work here
        FinishWarmUp(true);
        if (primer.joinable()) {
            primer.join();
        }
    }
    SDL_Window *window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = true;
    gl::GlProgram meshProgram;
    // The quad programs (glyph runs use the sprite one: a glyph is its page's alpha in the
    // quad's colour, as a sprite mask is; blob shadows are quads too). Those few frames need are
    // built on first use. Where the context has separate shader objects they are fragment stages
    // sharing one vertex stage (quadVertex) through pipelines: the software renderer then compiles
    // the vertex program once instead of once per quad program (30-40 ms each with no shader cache).
    enum QuadShader { SHAPE, SHAPE_FILLED, SPRITE, SPRITE_FILLED, FLAT, BLOB, QUAD_SHADERS };
    gl::GlProgram quadPrograms[QUAD_SHADERS];
    bool quadProgramFailed[QUAD_SHADERS] = {};
    bool separate = false;
    gl::GlProgram quadVertex;
    gl::GlPipeline quadPipelines[QUAD_SHADERS];
    int quadViewProj = -1; // in quadVertex
    gl::GlMeshCache meshes;
    const FramePlan *instancesOf[gl::GlMeshCache::SLOTS] = {}; // this frame's parts in its instance buffers
    int instanceParts = 0;
    gl::GlStillMeshes still;
    gl::GlStillLayer picture;  // its painter stops before what it uses goes
    bool stillBaked = false;   // this frame's still step drawn from its baked meshes
    bool stillPicture = false; // or from its picture
    bool stillLayers = true;   // GlRenderer::SetStillLayers
    bool flatScreen = false;   // GlRenderer::SetFlatScreenQuads
    // GlRenderer::SetStepFilter, when set
    const GlRenderer::StepFilter *stepFilter = nullptr;
    std::unique_ptr<gl::GlRenderAssets> assets;
    gl::GlLoader loader; // after assets: it is done before they go
    // The first frame's shader states drawn once each on helper contexts (see StartWarmUp).
    static constexpr int WARM_GROUPS = 5;
    gl::GlLoader warmers[WARM_GROUPS];
    // Textures standing in for the pages while warming up (a helper has no assets).
    GLuint standIns[3] = {};
    // Glyph pages read from level 0 alone, as sprite runs read their level.
    GLuint oneLevelSampler = 0;
    double warmWaitMs = 0; // how long frame 1 waited for them
    std::atomic<int> warmedGroups = 0;
    // Set once the first frame is out (or the warm-up ends without one): the play part waits for
    // it, so that its draws take no cores from the first frame.
    std::atomic<bool> firstFrameOut = false;
    double laterWarmMs[WARM_GROUPS] = {};            // each helper's work for later frames
    double laterWaitMs = 0;                          // how long later frames waited for it
    std::unique_ptr<gl::ShaderCacheStamp> warmStamp; // while a warm-up runs
    // With no helpers the first frame's states are compiled on this very context, by the primer
    // thread while this one goes on with the game's start and the first plan (see StartPrimer).
    std::thread primer;
    bool priming = false; // on the primer: stand-in pages, no glyph upload
    // The frame's quads go out in two buffers: the scene cameras' (world canvases, particles,
    // labels) and the screen canvases'. Only the corners that changed since the last frame are
    // uploaded (none for a still UI): comparing costs less than the driver's copy.
    struct QuadBuffer {
        GLuint vao = 0, buffer = 0;
        std::vector<GpuQuadVertex> packed, uploaded; // this frame's corners, and the buffer's
        bool whole = false;                          // what of packed to upload (PackQuads)
        size_t changeFirst = 0, changeEnd = 0;
    };
    QuadBuffer sceneQuads, screenQuads;
    QuadBuffer blobQuads; // the shadows' corners, uploaded whole each time
    GLuint quadIndices = 0;
    size_t quadIndexCapacity = 0; // quads the index buffer covers
    // Frames go straight to the window's frame buffer when it has a depth buffer. The own frame
    // buffer (fbo) is kept for a window without one, and for multisampling: a multisampled frame
    // is resolved into fbo (a resolve needs formats that match, the window's may not) and copied on.
    bool windowHasDepth = false;
    GLuint fbo = 0, colorRb = 0, depthRb = 0, white = 0;
    // With samples > 0 frames are drawn multisampled here and resolved into fbo.
    int samples = 0;
    GLuint msFbo = 0, msColorRb = 0, msDepthRb = 0;
    int width = 0, height = 0;
    bool firstFrameDrawn = false;
    FrameBuilder builder;
    FramePlan plan;
    const FramePlan *frame = &plan; // the plan Execute draws (its light and still layer)
    gl::GlFlushBudget flushes;      // on a software renderer: its raster threads draw while this one bins
    gl::GlFrameQueue queued;        // on a software renderer: how many frames may wait undrawn
    // From the second frame on the screen canvases are built on screenWorker into screenPlan while
    // this thread issues the scene's models (a frame's build is about a tenth of it); screenApart
    // says the last frame's screen part is there, not yet appended to plan (LastPlan does that).
    // With a single scene camera the rest of its pass after its opaque models and their shadows
    // (backdrops, see-through models, effects, world canvases) is built there too, into worldPlan
    // (worldApart), before the screen.
    FramePlan screenPlan, worldPlan;
    bool screenApart = false, worldApart = false;
    bool workerFailed = false;
    gl::GlWorker screenWorker; // after what its work uses: it stops before they go
    std::vector<uint32_t> indexScratch;
    std::vector<std::pair<GLuint, int>> pageLevels; // sprite pages and the level each samples

    bool MakeContext(bool preferCore);
    bool WindowHasDepth() const;
    bool Direct() const { return windowHasDepth && samples <= 0; }
    // Where the finished frame is (and screenshots read): the window's back buffer or fbo.
    GLuint Target() const { return Direct() ? 0 : fbo; }
    bool MakePipelines(std::unique_ptr<gl::SpritePackRead> packRead);
    // The programs to build now: all of them for the renderer, what its draws need for a helper.
    struct ProgramNeeds {
        bool meshes = true, shadows = true, quads = true, allQuads = true;
    };
    bool MakePrograms(const ProgramNeeds &needs);
    bool MakePrograms() { return MakePrograms(ProgramNeeds{}); }
    void MakeBuffers();
    GLuint PageTexture(const DrawStep &step) const;
    void StartWarmUp();
    bool DrawAhead(const FramePlan &plan, bool direct, int frameSamples, bool later) const;
    void StartPrimer();
    void ClaimContext();
    void WaitWarmUp();
    void WaitWarmUpFor(const DrawStep &step);
    void FinishWarmUp(bool wait);
    bool BuildQuadProgram(QuadShader shader);
    QuadShader QuadShaderFor(const DrawStep &step);
    void UseQuadShader(QuadShader shader, const CameraPass &pass);
    void MakeQuadArray(QuadBuffer &quads);
    void PackQuads(const FramePlan &from, QuadBuffer &quads);
    void UploadQuads(QuadBuffer &quads, size_t quadCount);
    bool BuildScreenApart(bool world);
    bool ModelsFirst() const;
    void MergeScreen();
    void Append(const FramePlan &part, bool samePass);
    void SampleLevel(GLuint texture, int level);
    bool SetScissor(const glm::vec4 &clip) const;
    void Release();
    void EnsureTarget(int w, int h);
    void MakeOwnTarget(int w, int h);
    void MakeMultisampleTarget(int w, int h);
    void Execute(const FramePlan &from);
    void NoteQueue(double waitedMs) const;
    // Where a plan's drawing goes on: its pass, step and whether the pass's clear is done.
    struct Cursor {
        size_t pass = 0;
        uint32_t step = 0;
        bool begun = false;
    };
    // Draws `from`'s passes from `at` on; with `beforeQuads` it stops at the first quad run (where
    // the next call goes on), so only models and shadows are issued.
    void DrawPasses(const FramePlan &from, const QuadBuffer &quads, Cursor &at, bool beforeQuads);
    void DrawMeshes(const FramePlan &from, const CameraPass &pass, const DrawStep &step);
    int InstanceSlot(const FramePlan &from);
    void BeginMeshes(const CameraPass &pass, const DrawStep &step);
    void PrepareMeshes(const FramePlan &from);
    void EndMeshes();
    void DrawStill(const FramePlan &from, const CameraPass &pass, const DrawStep &step);
    void DrawShadows(const FramePlan &from, const CameraPass &pass, const DrawStep &step);
    void DrawQuads(const CameraPass &pass, const DrawStep &step, const QuadBuffer &quads);
    void EnsureQuadIndices(size_t quads);
    void SetViewProj(const gl::GlProgram &program, const CameraPass &pass);
};

bool GlRenderer::Impl::MakeContext(bool preferCore) {
    // ES 3.0 first (what phones have); a 3.3 core context where ES is missing.
    struct Kind {
        int profile, major, minor;
        bool es;
    };
    Kind kinds[2] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    if (preferCore) {
        std::swap(kinds[0], kinds[1]);
    }
    for (Kind kind : kinds) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        context = SDL_GL_CreateContext(window);
        if (context) {
            es = kind.es;
            return true;
        }
        Log::Warning(std::string("no ") + (kind.es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                     " context: " + SDL_GetError());
    }
    return false;
}

bool GlRenderer::Impl::MakePipelines(std::unique_ptr<gl::SpritePackRead> packRead) {
    // A read started before the context (the game's start) also uploads beside, on a context of
    // its own, while the shaders build here and the game starts; else the sprites load on first use.
    bool aside = packRead != nullptr;
    assets = std::make_unique<gl::GlRenderAssets>(std::move(packRead));
    if (aside) {
        assets->LoadSpritesAside(loader, window, context);
        StartupPhases::Mark("sprite loader");
    }
    if (!MakePrograms()) {
        return false;
    }
    StartupPhases::Mark("shaders");
    StartWarmUp();
    StartupPhases::Mark("warm-up start");
    MakeBuffers();
    if (!warmStamp) {
        assets->SetBeforeGl([this] { ClaimContext(); });
        StartPrimer();
    }
    return true;
}

bool GlRenderer::Impl::MakePrograms(const ProgramNeeds &needs) {
    if (needs.meshes && !meshProgram.Build("mesh", gl::MESH_VS, gl::MESH_FS, es)) {
        return false;
    }
    if (!needs.quads && !needs.shadows) {
        return true;
    }
    separate = gl::GlPipeline::Supported() &&
               quadVertex.BuildStage("quad", GL_VERTEX_SHADER, gl::QUAD_VS, es, gl::QuadConstants());
    quadViewProj = separate ? quadVertex.Uniform("uViewProj") : -1;
    if (needs.shadows && !BuildQuadProgram(BLOB)) {
        return false;
    }
    // The ones every frame needs now (the rest are built on first use).
    return !needs.quads || !needs.allQuads || (BuildQuadProgram(SHAPE) && BuildQuadProgram(SPRITE));
}

// Quads: seven attributes per corner, two triangles per quad from the shared index buffer.
void GlRenderer::Impl::MakeQuadArray(QuadBuffer &quads) {
    glGenVertexArrays(1, &quads.vao);
    glBindVertexArray(quads.vao);
    glGenBuffers(1, &quads.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, quads.buffer);
    const int sizes[7] = {3, 2, 2, 4, 4, 4, 4};
    size_t offset = 0;
    for (int i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(GpuQuadVertex),
                              reinterpret_cast<void *>(offset));
        offset += sizes[i] * sizeof(float);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glBindVertexArray(0);
}

void GlRenderer::Impl::MakeBuffers() {
    glGenBuffers(1, &quadIndices);
    MakeQuadArray(sceneQuads);
    MakeQuadArray(screenQuads);
    MakeQuadArray(blobQuads);

    white = WhiteTexture();
    glGenSamplers(1, &oneLevelSampler);
    glSamplerParameteri(oneLevelSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(oneLevelSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(oneLevelSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(oneLevelSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool GlRenderer::Impl::BuildQuadProgram(QuadShader shader) {
    struct Source {
        const char *name, *fragment;
        bool filled;
    };
    static const Source SOURCES[QUAD_SHADERS] = {
        {"shape", gl::SHAPE_FS, false},   {"shape filled", gl::SHAPE_FS, true},
        {"sprite", gl::SPRITE_FS, false}, {"sprite filled", gl::SPRITE_FS, true},
        {"flat", gl::FLAT_FS, false},     {"blob", gl::BLOB_FS, false}};
    const Source &source = SOURCES[shader];
    std::string fragment = std::string(gl::QUAD_FS_COMMON) + source.fragment;
    std::string constants = gl::QuadConstants() + (source.filled ? "#define FILLED\n" : "");
    bool ok = false;
    if (separate) {
        ok = quadPrograms[shader].BuildStage(source.name, GL_FRAGMENT_SHADER, fragment.c_str(), es,
                                             constants) &&
             quadPipelines[shader].Make(source.name, quadVertex, quadPrograms[shader]);
        bool first = std::none_of(std::begin(quadPrograms), std::end(quadPrograms),
                                  [](const gl::GlProgram &p) { return p.Id() != 0; });
        if (!ok && first) { // pipelines do not work here: linked programs then
            separate = false;
        }
    }
    if (!separate) {
        ok = quadPrograms[shader].Build(source.name, gl::QUAD_VS, fragment.c_str(), es, constants);
    }
    quadProgramFailed[shader] = !ok;
    return ok; // the sampler uniform stays at its default, texture unit 0
}

GlRenderer::Impl::QuadShader GlRenderer::Impl::QuadShaderFor(const DrawStep &step) {
    if (flatScreen && !step.depthTest && firstFrameDrawn &&
        (quadPrograms[FLAT].Id() || (!quadProgramFailed[FLAT] && BuildQuadProgram(FLAT)))) {
        return FLAT;
    }
    bool shape = step.source == QuadSource::Shape;
    QuadShader shader = step.program == QuadProgram::Flat ? FLAT
                        : step.filled                     ? (shape ? SHAPE_FILLED : SPRITE_FILLED)
                                                          : (shape ? SHAPE : SPRITE);
    if (!quadPrograms[shader].Id() && !quadProgramFailed[shader]) {
        BuildQuadProgram(shader);
    }
    // A variant that does not build falls back to its plain program.
    return quadPrograms[shader].Id() ? shader : shape ? SHAPE : SPRITE;
}

void GlRenderer::Impl::UseQuadShader(QuadShader shader, const CameraPass &pass) {
    if (!separate) {
        quadPrograms[shader].Use();
        SetViewProj(quadPrograms[shader], pass);
        return;
    }
    quadPipelines[shader].Use();
    glm::mat4 vp = pass.projection * pass.view;
    glProgramUniformMatrix4fv(quadVertex.Id(), quadViewProj, 1, GL_FALSE, &vp[0][0]);
}

// Where a quad run's page is: the renderer's art, or while warming up a stand-in page.
GLuint GlRenderer::Impl::PageTexture(const DrawStep &step) const {
    if (!assets || priming) {
        return standIns[static_cast<int>(step.source)];
    }
    return step.source == QuadSource::Sprite ? assets->SpriteTexture(step.spritePage)
                                             : assets->GlyphTexture(step.glyphPage);
}

namespace {

// One state a warm-up draws: a first-frame kind, and for later frames (the first tests depth in
// every quad run and samples sprites mipmapped) whether the run tests depth, the one level a
// sprite run reads (-1: mipmapped) and whether it is a shape with a fill amount.
struct WarmDraw {
    Warm kind;
    bool depthTest = false;
    int level = -1;
    bool filled = false;
};
using WarmDraws = std::vector<WarmDraw>;

// The warm-up's groups, one helper each. What a helper draws, in turn: the first frame's states
// (with no shader cache at load ~8: meshes 55-80 ms, shadows with the quad vertex stage 60-80,
// sprites read from one level 30-40, shape 25-35, flat 15-25); the states later frames draw that
// the first does not: screen runs without the depth test (glyph runs share the sprites'); then
// states first met in play (a first launch played through, each 25-40 ms when compiled in a
// frame): the fill program of shapes (a floor's progress bar, the mission list's bars) and sprites
// sampled mipmapped (coins flying to the wallet), and the coin pile's picture put back. Frames wait
// for the first two parts only: the play part is done long before a player gets there. Later and
// play states sit in groups whose first part is short or whose kind they are, so that frame 2
// seldom waits.
struct WarmGroup {
    WarmDraws first, later, play;
};
const WarmGroup WARM_TABLE[] = {
    {{{Warm::Meshes}}, {}, {{Warm::Shape, true, -1, true}}},
    {{{Warm::Sprite, false, 0}}, {{Warm::Sprite, false, 0}}, {{Warm::Sprite, false, -1}}},
    {{{Warm::Shadows}}, {{Warm::Sprite, true, -1}}, {}},
    {{{Warm::Shape}}, {{Warm::Shape, false, -1}}, {{Warm::Shape, false, -1, true}}},
    {{{Warm::Flat}}, {{Warm::Flat, false, -1}}, {{Warm::Still}}},
};

bool Draws(const WarmDraws &draws, Warm kind) {
    return std::any_of(draws.begin(), draws.end(), [&](const WarmDraw &d) { return d.kind == kind; });
}

// One step of each draw, each covering the helper's 1 x 1 window, as the renderer issues it: the
// same steps through the same code (frame 1 draws every quad run depth-tested).
FramePlan WarmPlan(const WarmDraws &each) {
    FramePlan plan;
    for (const auto &[kind, depthTest, level, filled] : each) {
        DrawStep step;
        step.count = 1;
        if (kind == Warm::Meshes) {
            step.kind = DrawStep::Kind::Meshes;
            step.blend = false; // opaque, as the scene's models are
            step.first = static_cast<uint32_t>(plan.batches.size());
            MeshBatch batch;
            batch.first = static_cast<uint32_t>(plan.instances.size());
            batch.count = 1;
            plan.batches.push_back(batch);
            MeshInstance instance;
            instance.model = glm::mat4(0.5f);
            instance.model[3][3] = 1.0f;
            instance.normal0 = {1, 0, 0, 0};
            instance.normal1 = {0, 1, 0, 0};
            instance.normal2 = {0, 0, 1, 0};
            plan.instances.push_back(instance);
        } else if (kind == Warm::Shadows) {
            step.kind = DrawStep::Kind::Shadows;
            step.first = static_cast<uint32_t>(plan.shadows.size());
            ShadowBlob blob;
            blob.model[1] = {0, 0, 1, 0}; // the ground quad (x, z) turned to face the camera (x, y)
            blob.model[2] = {0, 1, 0, 0};
            blob.alpha = 0.5f;
            plan.shadows.push_back(blob);
        } else {
            step.kind = DrawStep::Kind::Quads;
            step.first = static_cast<uint32_t>(plan.quads.size());
            step.depthTest = depthTest;
            step.level = level;
            step.filled = filled;
            step.source = kind == Warm::Sprite ? QuadSource::Sprite : QuadSource::Shape;
            step.program = kind == Warm::Flat ? QuadProgram::Flat : QuadProgram::General;
            UiQuad quad;
            quad.origin = {-1.0f, -1.0f, 0.0f};
            quad.axisX = {2.0f, 0.0f, 0.0f};
            quad.axisY = {0.0f, 2.0f, 0.0f};
            quad.mode = kind == Warm::Sprite ? QuadMode::Sprite : QuadMode::Shape;
            plan.quads.push_back(quad);
        }
        plan.steps.push_back(step);
    }
    CameraPass pass;
    pass.stepCount = static_cast<uint32_t>(plan.steps.size());
    plan.passes.push_back(pass);
    return plan;
}

// A page standing in for the art while states are compiled ahead, made the way the sprite pages
// are (the compiled state depends on the kind of texture; glyph pages are of the same kind).
struct StandInPage {
    gl::GlAtlasPages page{SpritePack::MAX_PAGE, SpritePack::PADDING};
    explicit StandInPage(GLuint (&standIns)[3]) {
        const std::vector<std::vector<unsigned char>> levels = {std::vector<unsigned char>(16, 0),
                                                                std::vector<unsigned char>(4, 0)};
        page.AddPage(2, 2, levels);
        standIns[static_cast<int>(QuadSource::Sprite)] = page.Texture(0);
    }
};

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// The software renderer compiles a shader again for every draw state it meets, at the draw:
// the first frame waits for five such compiles (~200-250 ms with no shader cache). Helpers, each on a
// context of its own, draw those states once while this thread goes on (programs, the game's
// start, the first frame's plan). A context does not see another's compiled states, but Mesa's
// shader cache keeps each one on disk as it is made, so the first frame finds them there. Mesa
// with its cache switched off would only do the work twice: no warm-up then (the primer instead,
// see StartPrimer).
void GlRenderer::Impl::StartWarmUp() {
    const std::string version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    // The states drawn can change with the sources the same (how pages are sampled, whether models
    // blend): a new stamp.
    std::string sources = gl::QuadConstants() +
                          "glyph pages sampled as sprite pages\nopaque models drawn unblended\n"
                          "blob shadows through the quad vertex stage\nglyphs read from level 0 alone\n";
    for (const char *source : {gl::MESH_VS, gl::MESH_FS, gl::BLOB_FS, gl::QUAD_VS, gl::QUAD_FS_COMMON,
                               gl::SHAPE_FS, gl::SPRITE_FS, gl::FLAT_FS}) {
        sources += source;
    }
    warmStamp = std::make_unique<gl::ShaderCacheStamp>(
        version + "\n" + reinterpret_cast<const char *>(glGetString(GL_RENDERER)) + "\n" +
        std::to_string(std::hash<std::string>{}(sources)) + "\n");
    if (version.find("Mesa") == std::string::npos || warmStamp->CacheOff() || warmStamp->Present()) {
        warmStamp.reset();
        return;
    }
    bool direct = windowHasDepth;
    int frameSamples = samples;
    int windowWidth = 0, windowHeight = 0; // a picture's size is part of the state that reads it
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    for (gl::GlLoader &warmer : warmers) {
        if (!warmer.MakeWindow()) {
            warmStamp.reset();
            return;
        }
    }
    static_assert(std::size(WARM_TABLE) == WARM_GROUPS);
    for (int g = 0; g < WARM_GROUPS; ++g) {
        warmers[g].StartApart([this, direct, frameSamples, windowWidth, windowHeight, g] {
            auto start = std::chrono::steady_clock::now();
            if (!DrawAhead(WarmPlan(WARM_TABLE[g].first), direct, frameSamples, false)) {
                return;
            }
            StartupPhases::Note("warm-up " + std::to_string(g + 1), MsSince(start));
            warmers[g].PartDone(); // frame 1 goes on; frame 2's states follow, then play's
            auto later = std::chrono::steady_clock::now();
            for (const WarmDraws *part : {&WARM_TABLE[g].later, &WARM_TABLE[g].play}) {
                while (part == &WARM_TABLE[g].play && !firstFrameOut.load(std::memory_order_acquire)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                for (const WarmDraw &draw : *part) {
                    if (draw.kind != Warm::Still) {
                        DrawAhead(WarmPlan({draw}), direct, frameSamples, true);
                    } else if (frameSamples <= 0 && direct) { // as the renderer makes pictures
                        gl::GlStillLayer::DrawAhead(es, windowWidth, windowHeight);
                    }
                }
                warmers[g].PartDone();
            }
            laterWarmMs[g] = MsSince(later);
            ++warmedGroups;
        });
    }
}

// On a helper's context: a private renderer of its own programs draws `plan` once, as frame 1
// (or, `later`, a frame after it) would. Its own programs each time: llvmpipe files a state in
// the cache under its program as it was before anything of it compiled in that context, and under
// the program as compiled after that (compiling changes it); the renderer's context loads its
// states from the cache and so looks each up by the program as never compiled, the way a fresh
// program files it.
bool GlRenderer::Impl::DrawAhead(const FramePlan &plan, bool direct, int frameSamples, bool later) const {
    Impl warm;
    warm.es = es;
    warm.windowHasDepth = direct;
    warm.samples = frameSamples;
    ProgramNeeds needs{false, false, false, false};
    for (const DrawStep &step : plan.steps) {
        needs.meshes |= step.kind == DrawStep::Kind::Meshes;
        needs.shadows |= step.kind == DrawStep::Kind::Shadows;
        needs.quads |= step.kind == DrawStep::Kind::Quads;
    }
    if (!warm.MakePrograms(needs)) {
        return false;
    }
    warm.MakeBuffers();
    StandInPage page(warm.standIns);
    warm.plan = plan;
    warm.firstFrameDrawn = later;
    warm.EnsureTarget(1, 1);
    warm.Execute(warm.plan);
    glFinish();
    warm.Release();
    return true;
}

// A frame waits for a helper drawing a step's state only when it comes to that step: frame 1 for
// the first-frame part of its kind, later frames for the later frames' part of a helper that draws
// the step's later state (being compiled already, or about to be: drawing it here would compile it
// a second time), never for the play part.
void GlRenderer::Impl::WaitWarmUpFor(const DrawStep &step) {
    Warm kind = WarmKind(step);
    auto later = [&](const WarmDraw &d) { return d.kind == kind && d.depthTest == step.depthTest; };
    for (int g = 0; g < WARM_GROUPS; ++g) {
        const WarmGroup &group = WARM_TABLE[g];
        bool wanted = firstFrameDrawn ? std::any_of(group.later.begin(), group.later.end(), later)
                                      : Draws(group.first, kind);
        if (warmers[g].Running() && wanted) {
            auto start = std::chrono::steady_clock::now();
            if (firstFrameDrawn) {
                warmers[g].WaitPart(2);
                laterWaitMs += MsSince(start);
            } else {
                warmers[g].WaitPart();
                warmWaitMs += MsSince(start);
            }
        }
    }
}

// With no helpers (Mesa's cache off, the stamp found, another driver) the first frame would
// compile each of its states at its first draw of it, one after another (~250 ms with no shader
// cache): this context draws them once on a thread of its own instead, each covering one pixel,
// while the main thread makes no GL call (the game's start, frame 1's logic and plan: glyph pages
// get their textures at the upload before the draws). ClaimContext takes the context back.
void GlRenderer::Impl::StartPrimer() {
    SDL_GL_MakeCurrent(window, nullptr);
    primer = std::thread([this] {
        auto start = std::chrono::steady_clock::now();
        SDL_GL_MakeCurrent(window, context);
        {
            StandInPage page(standIns);
            priming = true;
            EnsureTarget(1, 1);
            Execute(WarmPlan(
                {{Warm::Meshes}, {Warm::Shadows}, {Warm::Flat}, {Warm::Shape}, {Warm::Sprite, false, 0}}));
            priming = false;
        }
        std::fill(std::begin(standIns), std::end(standIns), 0);
        pageLevels.clear(); // the stand-ins' (their names may come back for other textures)
        glFlush();
        SDL_GL_MakeCurrent(window, nullptr);
        StartupPhases::Note("first-frame states", MsSince(start));
    });
}

// On the main thread before its next GL call: the context current here again.
void GlRenderer::Impl::ClaimContext() {
    if (primer.joinable()) {
        primer.join();
        SDL_GL_MakeCurrent(window, context);
    }
}

// The first-frame parts, for a frame 1 that did not meet some kinds.
void GlRenderer::Impl::WaitWarmUp() {
    for (gl::GlLoader &warmer : warmers) {
        warmer.WaitPart();
    }
}

// Once every helper went through (or with `wait` after waiting for them), the stamp is written
// and the warm-up ends; helpers that failed leave no stamp, so the next start warms up again.
void GlRenderer::Impl::FinishWarmUp(bool wait) {
    if (wait) {
        firstFrameOut.store(true, std::memory_order_release); // none is coming: the play part goes on
    }
    if (!warmStamp || (!wait && warmedGroups < WARM_GROUPS)) {
        return;
    }
    for (gl::GlLoader &warmer : warmers) {
        warmer.Wait();
    }
    if (warmedGroups == WARM_GROUPS) {
        warmStamp->Write();
    }
    double later = 0;
    for (double ms : laterWarmMs) {
        later = std::max(later, ms);
    }
    Log::Info("shader warm-up for later frames: " + std::to_string(std::lround(later)) +
              " ms beside, frames waited " + std::to_string(std::lround(laterWaitMs)) + " ms");
    warmStamp.reset();
}

bool GlRenderer::Impl::WindowHasDepth() const {
    GLint bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits);
    return glGetError() == GL_NO_ERROR && bits >= 24;
}

void GlRenderer::Impl::EnsureTarget(int w, int h) {
    if (w == width && h == height) {
        return;
    }
    width = w;
    height = h;
    MakeMultisampleTarget(w, h);
    if (!Direct()) {
        MakeOwnTarget(w, h);
    }
}

void GlRenderer::Impl::MakeOwnTarget(int w, int h) {
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorRb);
        glGenRenderbuffers(1, &depthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("offscreen frame buffer incomplete");
    }
}

void GlRenderer::Impl::MakeMultisampleTarget(int w, int h) {
    if (samples <= 0) {
        return;
    }
    if (!msFbo) {
        glGenFramebuffers(1, &msFbo);
        glGenRenderbuffers(1, &msColorRb);
        glGenRenderbuffers(1, &msDepthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msColorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("no multisampled frame buffer: drawing without");
        samples = 0;
    }
}

void GlRenderer::Impl::SetViewProj(const gl::GlProgram &program, const CameraPass &pass) {
    glm::mat4 vp = pass.projection * pass.view;
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
}

void GlRenderer::Impl::BeginMeshes(const CameraPass &pass, const DrawStep &step) {
    meshProgram.Use();
    SetViewProj(meshProgram, pass);
    const LightParams &l = frame->light; // also for a screen part's models
    glUniform3fv(meshProgram.Uniform("uLightDir"), 1, &l.direction[0]);
    glUniform3fv(meshProgram.Uniform("uLightColor"), 1, &l.color[0]);
    glUniform3fv(meshProgram.Uniform("uSky"), 1, &l.sky[0]);
    glUniform3fv(meshProgram.Uniform("uGround"), 1, &l.ground[0]);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    if (!step.blend) {
        glDisable(GL_BLEND);
    }
}

void GlRenderer::Impl::EndMeshes() {
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

// The instance buffer holding `from`'s instances this frame, sent the first time a part's models draw.
int GlRenderer::Impl::InstanceSlot(const FramePlan &from) {
    for (int s = 0; s < instanceParts; ++s) {
        if (instancesOf[s] == &from) {
            return s;
        }
    }
    if (instanceParts == gl::GlMeshCache::SLOTS) {
        return -1; // more parts than buffers: batch by batch
    }
    meshes.Upload(instanceParts, from.instances.data(), from.instances.size());
    instancesOf[instanceParts] = &from;
    return instanceParts++;
}

void GlRenderer::Impl::DrawMeshes(const FramePlan &from, const CameraPass &pass, const DrawStep &step) {
    BeginMeshes(pass, step);
    int slot = InstanceSlot(from);
    for (uint32_t i = step.first; i < step.first + step.count; ++i) {
        const MeshBatch &batch = from.batches[i];
        // The mirror from the left-handed world turns outward faces clockwise; a mirrored model back again.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        size_t triangles = meshes.Triangles(batch.key);
        for (unsigned done = 0; done < batch.count;) {
            unsigned n = flushes.Fits(triangles, batch.count - done);
            flushes.Drew(slot >= 0 ? meshes.DrawAt(batch.key, slot, batch.first + done, n)
                                   : meshes.Draw(batch.key, &from.instances[batch.first + done], n),
                         true);
            done += n;
        }
    }
    EndMeshes();
}

void GlRenderer::Impl::DrawStill(const FramePlan &from, const CameraPass &pass, const DrawStep &step) {
    if (stillPicture) {
        glDisable(GL_BLEND); // opaque: written, as the models are
        picture.DrawPicture(frame->still);
        glEnable(GL_BLEND);
        return;
    }
    if (!stillBaked) {
        DrawMeshes(from, pass, step);
        return;
    }
    BeginMeshes(pass, step);
    still.Draw();
    EndMeshes();
}

void GlRenderer::Impl::DrawShadows(const FramePlan &from, const CameraPass &pass, const DrawStep &step) {
    if (!quadPrograms[BLOB].Id() && (quadProgramFailed[BLOB] || !BuildQuadProgram(BLOB))) {
        return;
    }
    // Quads through the quad vertex stage (its compiled vertex program serves them too), the
    // place on the disc as the local coordinate, the shadow's strength as the colour's alpha.
    std::vector<GpuQuadVertex> &corners = blobQuads.packed;
    corners.clear();
    GpuQuadVertex v{};
    for (uint32_t i = step.first; i < step.first + step.count; ++i) {
        const ShadowBlob &blob = from.shadows[i];
        v.color = {0.0f, 0.0f, 0.0f, blob.alpha};
        for (int corner = 0; corner < 4; ++corner) {
            float cx = static_cast<float>(corner & 1), cy = static_cast<float>(corner >> 1);
            v.position = glm::vec3(blob.model * glm::vec4(cx - 0.5f, 0.0f, cy - 0.5f, 1.0f));
            v.local = {cx * 2.0f - 1.0f, cy * 2.0f - 1.0f};
            corners.push_back(v);
        }
    }
    EnsureQuadIndices(step.count);
    UseQuadShader(BLOB, pass);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glBindVertexArray(blobQuads.vao);
    glBindBuffer(GL_ARRAY_BUFFER, blobQuads.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(GpuQuadVertex)),
                 corners.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    flushes.Drew(step.count * 2, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::EnsureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity) {
        return;
    }
    // Room for twice the quads asked for, and for a few thousand from the start: a new peak of
    // shadows after warm-up would otherwise build the list again (and allocate) in that frame.
    quadIndexCapacity = std::max({quads * 2, quadIndexCapacity * 2, size_t{4096}});
    indexScratch.clear();
    for (uint32_t q = 0; q < quadIndexCapacity; ++q) {
        uint32_t b = q * 4;
        indexScratch.insert(indexScratch.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    glBindVertexArray(sceneQuads.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(uint32_t)),
                 indexScratch.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// A run's clip rectangle as a scissor box: the pixels whose centres are inside it. False (and no
// scissor) when it covers the whole window.
bool GlRenderer::Impl::SetScissor(const glm::vec4 &clip) const {
    float x0 = std::max(std::ceil(clip.x - 0.5f), 0.0f), y0 = std::max(std::ceil(clip.y - 0.5f), 0.0f);
    float x1 = std::min(std::floor(clip.z - 0.5f), width - 1.0f),
          y1 = std::min(std::floor(clip.w - 0.5f), height - 1.0f);
    if (x0 <= 0.0f && y0 <= 0.0f && x1 >= width - 1.0f && y1 >= height - 1.0f) {
        return false;
    }
    glEnable(GL_SCISSOR_TEST);
    if (!(x0 <= x1 && y0 <= y1)) {
        glScissor(0, 0, 0, 0); // nothing visible (or a broken rectangle)
        return true;
    }
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0 + 1.0f),
              static_cast<GLsizei>(y1 - y0 + 1.0f));
    return true;
}

// A sprite page (bound) sampled from one mip level alone (plain bilinear, no level maths per pixel),
// or with -1 mipmapped as it was made. Pages remember how they were last set.
void GlRenderer::Impl::SampleLevel(GLuint texture, int level) {
    auto it = std::find_if(pageLevels.begin(), pageLevels.end(),
                           [&](const std::pair<GLuint, int> &p) { return p.first == texture; });
    if (it == pageLevels.end()) {
        pageLevels.push_back({texture, -1}); // as made: base level 0, mipmapped
        it = pageLevels.end() - 1;
    }
    if (it->second == level) {
        return;
    }
    it->second = level;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::max(level, 0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, level >= 0 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

// Packs a plan's quads and finds what of them the buffer lacks: all of them (another count) or
// the range that differs from the last frame's (none for a still UI, a few corners for a ticking
// counter): comparing costs less than the driver's copy. No GL here: the helper packs beside.
void GlRenderer::Impl::PackQuads(const FramePlan &from, QuadBuffer &quads) {
    quads.whole = false;
    quads.changeFirst = quads.changeEnd = 0;
    if (from.quads.empty()) {
        return;
    }
    std::vector<GpuQuadVertex> &packed = quads.packed, &uploaded = quads.uploaded;
    packed.clear();
    // The two swap: both get room for twice a new peak at once, so neither grows in the frames
    // after, nor at the next peak a little higher (the quad count wanders with pop-ups and coins).
    size_t corners = from.quads.size() * 4;
    if (packed.capacity() < corners || uploaded.capacity() < corners) {
        packed.reserve(corners * 2);
        uploaded.reserve(corners * 2);
    }
    for (const UiQuad &q : from.quads) {
        Pack(q, packed);
    }
    size_t count = packed.size();
    if (count != uploaded.size()) {
        quads.whole = true;
        return;
    }
    auto same = [&](size_t i) { return std::memcmp(&packed[i], &uploaded[i], sizeof(GpuQuadVertex)) == 0; };
    size_t first = 0, end = count;
    while (first < end && same(first)) {
        ++first;
    }
    while (end > first && same(end - 1)) {
        --end;
    }
    quads.changeFirst = first;
    quads.changeEnd = end;
}

// Sends what PackQuads found to the buffer (the runs draw their ranges of it).
void GlRenderer::Impl::UploadQuads(QuadBuffer &quads, size_t quadCount) {
    if (quadCount == 0 || (!quads.whole && quads.changeFirst == quads.changeEnd)) {
        return;
    }
    EnsureQuadIndices(quadCount);
    std::vector<GpuQuadVertex> &packed = quads.packed;
    glBindBuffer(GL_ARRAY_BUFFER, quads.buffer);
    if (quads.whole) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(GpuQuadVertex)),
                     packed.data(), GL_STREAM_DRAW);
    } else {
        glBufferSubData(
            GL_ARRAY_BUFFER, static_cast<GLintptr>(quads.changeFirst * sizeof(GpuQuadVertex)),
            static_cast<GLsizeiptr>((quads.changeEnd - quads.changeFirst) * sizeof(GpuQuadVertex)),
            &packed[quads.changeFirst]);
    }
    packed.swap(quads.uploaded);
}

void GlRenderer::Impl::DrawQuads(const CameraPass &pass, const DrawStep &step, const QuadBuffer &quads) {
    flushes.BeforeQuads();
    UseQuadShader(QuadShaderFor(step), pass);
    // The first frame tests depth in every run, so screen and world runs share compiled shader
    // states: the software renderer compiles each program again for each depth state (25-35 ms
    // each with no shader cache) and the first frame waits for all of them. A run that must not
    // be hidden is put at the nearest depth, where it passes. Later frames draw those runs
    // without the test, which is faster, and compile that state then.
    if (step.depthTest || !firstFrameDrawn) {
        glEnable(GL_DEPTH_TEST);
        if (!step.depthTest) {
            glDepthRangef(0.0f, 0.0f);
        }
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (step.source != QuadSource::Shape) {
        GLuint page = PageTexture(step);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, page ? page : white);
        if (page && step.source == QuadSource::Sprite) {
            SampleLevel(page, step.level);
        }
        // Glyph runs read level 0 alone (all a glyph page's sampling ever reads), as sprite runs
        // read their level: one compiled state for both, in the first frame and after it (glyph
        // pages change often: a sampler, not the page's own setting).
        if (page && step.source == QuadSource::Glyph) {
            glBindSampler(0, oneLevelSampler);
        }
    }
    bool scissor = SetScissor(step.clip);
    glBindVertexArray(quads.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void *>(static_cast<size_t>(step.first) * 6 * sizeof(uint32_t)));
    flushes.Drew(step.count * 2, false);
    if (scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDepthRangef(0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// In the frame trace: how far the driver was behind when this frame was issued, when it was.
void GlRenderer::Impl::NoteQueue(double waitedMs) const {
    if (queued.Ahead() <= gl::GlFrameQueue::MAX_AHEAD || !FramePacing::Enabled()) {
        return;
    }
    char detail[40];
    std::snprintf(detail, sizeof detail, "%d, waited %.1f ms", queued.Ahead(), waitedMs);
    FramePacing::Note("undrawn frames", detail);
}

void GlRenderer::Impl::Execute(const FramePlan &from) {
    frame = &from;
    instanceParts = 0;
    flushes.BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? msFbo : Target());
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    // Whatever no camera covers stays a neutral dark grey (unless the first camera clears it all anyway).
    if (from.passes.empty() || from.passes[0].clear != ClearMode::Color) {
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    stillPicture = picture.Plan(from, width, height, samples <= 0 && stillLayers);
    stillBaked = !stillPicture && still.Plan(from, stillLayers, meshes);
    Cursor scene;
    bool world = screenApart && worldApart; // the scene's quads in worldPlan
    if (screenApart) {
        DrawPasses(from, sceneQuads, scene, true); // the models, while the rest is built and packed
        flushes.BeforeQuads();                     // drawn while this thread waits and uploads
        screenWorker.Wait();
        PrepareMeshes(screenPlan);
        if (world) {
            PrepareMeshes(worldPlan);
        }
    } else {
        PackQuads(from, sceneQuads);
    }
    PrepareMeshes(from);
    if (assets && !priming) {
        assets->UploadGlyphs(); // before this frame's draws read the pages
    }
    UploadQuads(sceneQuads, (world ? worldPlan : from).quads.size());
    DrawPasses(from, sceneQuads, scene, false);
    if (world) {
        Cursor rest;
        DrawPasses(worldPlan, sceneQuads, rest, false);
    }
    if (screenApart) {
        Cursor screen;
        UploadQuads(screenQuads, screenPlan.quads.size());
        DrawPasses(screenPlan, screenQuads, screen, false);
    }
}

void GlRenderer::Impl::PrepareMeshes(const FramePlan &from) {
    for (const MeshKey &key : from.hiddenMeshes) {
        meshes.Prepare(key);
    }
}

void GlRenderer::Impl::DrawPasses(const FramePlan &from, const QuadBuffer &quads, Cursor &at,
                                  bool beforeQuads) {
    for (; at.pass < from.passes.size(); ++at.pass, at.begun = false) {
        const CameraPass &pass = from.passes[at.pass];
        if (!at.begun) {
            if (pass.clear == ClearMode::Color) {
                glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (pass.clear == ClearMode::Depth) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            at.step = pass.firstStep;
            at.begun = true;
        }
        for (; at.step < pass.firstStep + pass.stepCount; ++at.step) {
            const DrawStep &step = from.steps[at.step];
            if (beforeQuads && step.kind == DrawStep::Kind::Quads) {
                return;
            }
            if (stepFilter && !(*stepFilter)(from, pass, step)) {
                continue;
            }
            if (warmStamp) {
                WaitWarmUpFor(step);
            }
            switch (step.kind) {
            case DrawStep::Kind::Meshes:
                DrawMeshes(from, pass, step);
                break;
            case DrawStep::Kind::StillMeshes:
                DrawStill(from, pass, step);
                break;
            case DrawStep::Kind::Shadows:
                DrawShadows(from, pass, step);
                break;
            case DrawStep::Kind::Quads:
                DrawQuads(pass, step, quads);
                break;
            case DrawStep::Kind::ClearDepth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
        }
    }
}

// Whether the scene's plan has models or shadows to issue before its first quad run: the main
// thread's work beside the helper's (with none it would only wait for it).
bool GlRenderer::Impl::ModelsFirst() const {
    for (const DrawStep &step : plan.steps) {
        if (step.kind == DrawStep::Kind::Quads) {
            return false;
        }
        if (step.kind == DrawStep::Kind::Meshes || step.kind == DrawStep::Kind::StillMeshes ||
            step.kind == DrawStep::Kind::Shadows) {
            return true;
        }
    }
    return false;
}

// Starts building the screen canvases on the worker (made at the first call); false when there
// is no worker: the caller builds them itself.
bool GlRenderer::Impl::BuildScreenApart(bool world) {
    if (!screenWorker.Started() && !workerFailed) {
        workerFailed = !screenWorker.Start(window, context, [this] {
            if (worldApart) {
                builder.AddWorld(assets.get(), worldPlan);
            }
            builder.AddScreen(assets.get(), screenPlan);
            PackQuads(screenPlan, screenQuads);
            PackQuads(worldApart ? worldPlan : plan, sceneQuads); // plan: read beside the main thread's reads
        });
        if (workerFailed) {
            Log::Info("no helper context: the screen canvases are built on the main thread");
        } else {
            // Room for twice what the first frame's whole plan held, so the parts built apart, which
            // are some of it, do not grow (nor get their headroom) in the frames after.
            auto reserve = [](auto &to, const auto &like) { to.reserve(2 * like.capacity()); };
            for (FramePlan *part : {&screenPlan, &worldPlan}) {
                reserve(part->passes, plan.passes);
                reserve(part->steps, plan.steps);
                reserve(part->instances, plan.instances);
                reserve(part->batches, plan.batches);
                reserve(part->shadows, plan.shadows);
                reserve(part->quads, plan.quads);
                reserve(part->hiddenMeshes, plan.hiddenMeshes);
            }
        }
    }
    if (workerFailed) {
        return false;
    }
    worldApart = world;
    for (FramePlan *part : {&screenPlan, &worldPlan}) {
        part->Reset();
        part->pixelWidth = plan.pixelWidth;
        part->pixelHeight = plan.pixelHeight;
    }
    screenWorker.Post();
    return true;
}

// The parts built apart appended to plan, as one build would have made it: the world part's steps
// go on the scene camera's pass (plan's last), the screen part's passes after it.
void GlRenderer::Impl::MergeScreen() {
    if (!screenApart) {
        return;
    }
    screenApart = false;
    if (worldApart) {
        Append(worldPlan, true);
        worldApart = false;
    }
    Append(screenPlan, false);
}

void GlRenderer::Impl::Append(const FramePlan &from, bool samePass) {
    auto steps = static_cast<uint32_t>(plan.steps.size()), quads = static_cast<uint32_t>(plan.quads.size()),
         batches = static_cast<uint32_t>(plan.batches.size()),
         instances = static_cast<uint32_t>(plan.instances.size()),
         shadows = static_cast<uint32_t>(plan.shadows.size());
    if (samePass && !plan.passes.empty()) {
        plan.passes.back().stepCount += static_cast<uint32_t>(from.steps.size());
    } else {
        for (CameraPass pass : from.passes) {
            pass.firstStep += steps;
            plan.passes.push_back(pass);
        }
    }
    for (DrawStep step : from.steps) {
        bool models = step.kind == DrawStep::Kind::Meshes || step.kind == DrawStep::Kind::StillMeshes;
        step.first += step.kind == DrawStep::Kind::Quads     ? quads
                      : models                               ? batches
                      : step.kind == DrawStep::Kind::Shadows ? shadows
                                                             : 0;
        plan.steps.push_back(step);
    }
    for (MeshBatch batch : from.batches) {
        batch.first += instances;
        plan.batches.push_back(batch);
    }
    plan.instances.insert(plan.instances.end(), from.instances.begin(), from.instances.end());
    plan.shadows.insert(plan.shadows.end(), from.shadows.begin(), from.shadows.end());
    plan.quads.insert(plan.quads.end(), from.quads.begin(), from.quads.end());
    plan.hiddenMeshes.insert(plan.hiddenMeshes.end(), from.hiddenMeshes.begin(), from.hiddenMeshes.end());
    plan.drawCalls += from.drawCalls;
}

void GlRenderer::Impl::Release() {
    screenWorker.Stop();
    for (QuadBuffer *quads : {&sceneQuads, &screenQuads, &blobQuads}) {
        glDeleteBuffers(1, &quads->buffer);
        glDeleteVertexArrays(1, &quads->vao);
    }
    glDeleteBuffers(1, &quadIndices);
    glDeleteFramebuffers(1, &fbo);
    glDeleteFramebuffers(1, &msFbo);
    glDeleteRenderbuffers(1, &msColorRb);
    glDeleteRenderbuffers(1, &msDepthRb);
    glDeleteRenderbuffers(1, &colorRb);
    glDeleteRenderbuffers(1, &depthRb);
    glDeleteTextures(1, &white);
    glDeleteSamplers(1, &oneLevelSampler);
    queued.Release();
}

GlRenderer::GlRenderer() = default;

void GlRenderer::PrepareAssets() { m_packRead = std::make_unique<gl::SpritePackRead>(AssetRoot()); }

GlRenderer::~GlRenderer() { Detach(); }

bool GlRenderer::Attach(void *sdlWindow) {
    Detach();
    auto impl = std::make_unique<Impl>();
    impl->window = static_cast<SDL_Window *>(sdlWindow);
    if (!impl->window || !impl->MakeContext(m_preferCore)) {
        Log::Error("no OpenGL context: nothing will be drawn");
        return false;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(0);
    StartupPhases::Mark("context");
    m_contextName = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    Log::Info("renderer: " + m_contextName + " on " +
              reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    bool software = gl::GlFlushBudget::SoftwareRenderer();
    impl->flushes.SetEnabled(gl::GlFlushBudget::PaysHere());
    impl->queued.SetEnabled(software); // a GPU driver's swap waits by itself
    impl->samples = m_samples >= 0 ? m_samples : software ? 0 : 4;
    impl->picture.Attach(impl->window, impl->context, impl->es);
    impl->windowHasDepth = impl->WindowHasDepth();
    if (!impl->windowHasDepth) {
        Log::Info("the window has no 24-bit depth buffer: frames are drawn offscreen and copied to it");
    }
    auto shadersStart = std::chrono::steady_clock::now();
    if (!impl->MakePipelines(std::move(m_packRead))) {
        impl->loader.Wait();
        impl->FinishWarmUp(true);
        SDL_GL_DeleteContext(impl->context);
        return false;
    }
    Log::Info("shaders built in " +
              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - shadersStart)
                                 .count()) +
              " ms");
    m_impl = std::move(impl);
    // Layout measures with the font that draws.
    TextMeasurer::Install(std::make_unique<gl::TtfTextMeasurer>());
    StartupPhases::Mark("renderer setup");
    return true;
}

void GlRenderer::Detach() {
    if (!m_impl) {
        return;
    }
    TextMeasurer::Install(nullptr);
    m_impl->ClaimContext();
    SDL_GL_MakeCurrent(m_impl->window, m_impl->context);
    m_impl->Release();
    SDL_GLContext context = m_impl->context;
    m_impl.reset(); // frees the GL objects while the context is still current
    SDL_GL_DeleteContext(context);
}

void GlRenderer::Draw(int pixelWidth, int pixelHeight) {
    if (!m_impl || pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    Impl &r = *m_impl;
    if (m_finish) {
        r.picture.WaitForPicture(); // so such frames know when a picture shows
    }
    // Before the lock, so a picture's draws can go meanwhile; the frame before stays queued, so
    // the raster threads are not left idle by the wait.
    r.NoteQueue(r.queued.WaitForRoom());
    auto drawing = r.picture.LockDrawing(); // no picture's draws meanwhile
    const Scene &scene = m_scene ? *m_scene : Scene::Main();
    r.builder.SetInkedSprites(m_inkedSprites);
    bool worldLeft = r.builder.BuildScene(scene, pixelWidth, pixelHeight, r.assets.get(), r.plan,
                                          r.firstFrameDrawn && !r.workerFailed);
    // The first frame builds it all here (its start-up phases keep plan and draw apart).
    r.worldApart = false;
    r.screenApart = r.firstFrameDrawn && r.ModelsFirst() && r.BuildScreenApart(worldLeft);
    if (!r.screenApart) {
        if (worldLeft) {
            r.builder.AddWorld(r.assets.get(), r.plan);
        }
        r.builder.AddScreen(r.assets.get(), r.plan);
    }
    if (!r.firstFrameDrawn) {
        StartupPhases::Mark("frame 1 plan");
    }
    if (r.primer.joinable()) {
        r.ClaimContext();
        StartupPhases::Mark("frame 1 states");
    }
    r.EnsureTarget(pixelWidth, pixelHeight);
    r.stillLayers = m_stillLayers;
    r.flatScreen = m_flatScreen;
    r.stepFilter = m_stepFilter ? &m_stepFilter : nullptr;
    r.Execute(r.plan);
    if (!r.firstFrameDrawn) {
        r.WaitWarmUp(); // any a frame 1 without their kinds did not wait for
        if (r.warmStamp) {
            StartupPhases::Note("frame 1 waiting for warm-up", r.warmWaitMs);
        }
    } else {
        r.FinishWarmUp(false);
    }
    auto copy = [&](GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, r.width, r.height, 0, 0, r.width, r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (r.samples > 0) {
        copy(r.msFbo, r.fbo); // resolved
    }
    if (!r.Direct()) {
        copy(r.fbo, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, r.Target());
    if (m_finish || !r.firstFrameDrawn) {
        glFinish();
    } else {
        r.flushes.Flush(); // the frame's last part: drawn while the game goes on to the next
        r.queued.EndFrame();
    }
    if (!r.firstFrameDrawn) {
        r.firstFrameDrawn = true;
        r.firstFrameOut.store(true, std::memory_order_release);
        StartupPhases::Mark("frame 1 draw");
        Log::Info("first frame drawn " + std::to_string(std::lround(StartupPhases::SinceStart())) +
                  " ms after start-up");
        Log::Info(StartupPhases::Finish());
    }
    SDL_GL_SwapWindow(r.window);
}

void GlRenderer::SetSamples(int samples) {
    m_samples = std::clamp(samples, 0, 8);
    if (m_impl) {
        m_impl->samples = m_samples;
        m_impl->width = 0; // remade at the next frame
    }
}

void GlRenderer::SetMaxGlyphPages(int pages) {
    if (m_impl) {
        m_impl->assets->SetMaxGlyphPages(pages);
    }
}

void GlRenderer::SetFlushParts(bool on) {
    if (m_impl) {
        m_impl->flushes.SetEnabled(on && gl::GlFlushBudget::SoftwareRenderer());
    }
}

bool GlRenderer::FlushParts() const { return m_impl && m_impl->flushes.Enabled(); }

int GlRenderer::StillPictures() const { return m_impl ? m_impl->picture.Pictures() : 0; }

bool GlRenderer::StillFromPicture() const { return m_impl && m_impl->picture.Shown(); }

int GlRenderer::MeshesBuilt() const { return m_impl ? m_impl->meshes.MeshCount() : 0; }

int GlRenderer::StillBakes() const { return m_impl ? m_impl->still.Bakes() : 0; }

bool GlRenderer::StillBaked() const { return m_impl && m_impl->stillBaked; }

int GlRenderer::GlyphPageCount() const { return m_impl ? m_impl->assets->GlyphPageCount() : 0; }

long GlRenderer::GlyphsRasterisedInFrames() const {
    return m_impl ? m_impl->assets->GlyphsRasterisedInFrames() : 0;
}

bool GlRenderer::GlyphsPreparing() const { return m_impl && m_impl->assets->GlyphsPreparing(); }

bool GlRenderer::IsEs() const { return m_impl && m_impl->es; }

const FramePlan &GlRenderer::LastPlan() const {
    static const FramePlan EMPTY;
    if (!m_impl) {
        return EMPTY;
    }
    m_impl->MergeScreen();
    return m_impl->plan;
}

bool GlRenderer::ReadPixel(int x, int y, unsigned char rgba[4]) const {
    if (!m_impl || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) {
        return false;
    }
    auto drawing = m_impl->picture.LockDrawing();
    m_impl->ClaimContext();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_impl->Target());
    glReadPixels(x, m_impl->height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

bool GlRenderer::SavePng(const std::string &path) {
    if (!m_impl || m_impl->width <= 0) {
        Log::Error("no frame to save");
        return false;
    }
    auto drawing = m_impl->picture.LockDrawing();
    m_impl->ClaimContext();
    int w = m_impl->width, h = m_impl->height;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_impl->Target());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    // OpenGL rows run bottom-up; PNG rows top-down.
    for (int row = 0; row < h; ++row) {
        std::memcpy(static_cast<unsigned char *>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                    pixels.data() + static_cast<size_t>(h - 1 - row) * w * 4, static_cast<size_t>(w) * 4);
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error("cannot write " + path + ": " + IMG_GetError());
    }
    return ok;
}

} // namespace host
