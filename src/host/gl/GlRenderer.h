#pragma once
// GlRenderer: the OpenGL frame sink. Attach makes an OpenGL ES 3.0 context
// (or 3.3 core where ES is missing) on the driver's window; every Draw
// prepares a FramePlan of the scene on the CPU and issues it: the 3D models
// (instanced per mesh), their blob shadows, then the UI quads. Frames are
// drawn straight into the window's buffers (the drivers ask for a 24-bit depth
// buffer); screenshots read its back buffer, which SDL's offscreen surface
// keeps after the swap. An own frame buffer is used only for multisampling and
// for a window without a depth buffer.
#include <functional>
#include <memory>
#include <string>

#include "host/FrameSink.h"

namespace host {

namespace gl {
class SpritePackRead;
}
class Scene;
struct CameraPass;
struct DrawStep;
struct FramePlan;

class GlRenderer final : public FrameSink {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Starts reading the art (the sprite pack) in the background, before the window and its
    // context are made, so the first frame does not wait for it. Attach starts it otherwise.
    void PrepareAssets();

    // The frame sink
    bool Attach(void *sdlWindow) override;
    void Draw(int pixelWidth, int pixelHeight) override;
    bool SavePng(const std::string &path) override;
    void Detach() override;

    // What is drawn: Scene::Main() unless set (tests).
    void SetScene(const Scene *scene) { m_scene = scene; }
    // Asks for the 3.3 core context first (before Attach; tests of the desktop path).
    void SetPreferCore(bool core) { m_preferCore = core; }
    bool IsEs() const;
    // Multisampling of the frame (0 off, up to 8): smooth model edges at a fill cost.
    // By default 4 on a GPU and off on a software renderer, where it triples the frame time.
    void SetSamples(int samples);
    // Waits for the GPU after every frame (honest frame timings).
    void SetFinishEachFrame(bool finish) { m_finish = finish; }
    // The plan of the last frame (draw-call counts for tests).
    const FramePlan &LastPlan() const;
    // "OpenGL ES 3.2 Mesa ..." once attached.
    const std::string &ContextName() const { return m_contextName; }

    // Glyph pages kept before the glyph atlas starts over (default 6), and how many there are.
    void SetMaxGlyphPages(int pages);
    int GlyphPageCount() const;
    // Glyphs rasterised in frames so far (glyphs asked for ahead are not), and whether glyphs
    // asked for ahead are still on their way.
    long GlyphsRasterisedInFrames() const;
    bool GlyphsPreparing() const;

    // Still layers drawn from their models baked together (default); off, the models are drawn one
    // instance each (benchmarks compare the two in turns; what is baked is kept meanwhile).
    void SetStillLayers(bool on) { m_stillLayers = on; }
    // Screen quad runs (the UI over the scene) drawn with the one-colour program instead of their
    // own (default off): benchmarks measure in turns what the UI's fragment programs cost, the most
    // any cheaper UI shading could win.
    void SetFlatScreenQuads(bool on) { m_flatScreen = on; }
    // Which of a plan's steps are drawn (default all): benchmarks leave one kind of step out in
    // turns to find what it costs. Steps are given as drawn (the screen part from its own plan).
    using StepFilter = std::function<bool(const FramePlan &, const CameraPass &, const DrawStep &)>;
    void SetStepFilter(StepFilter filter) { m_stepFilter = std::move(filter); }
    // Sprites drawn as only the part of their quad that reads inked texels (default), or whole:
    // the same pixels either way (tests check it; benchmarks measure in turns what it saves).
    void SetInkedSprites(bool on) { m_inkedSprites = on; }
    // Frames handed to a software renderer's raster threads in parts (see GlFlushBudget; by default
    // as GlFlushBudget::PaysHere says), whatever its thread count: benchmarks compare in turns.
    void SetFlushParts(bool on);
    bool FlushParts() const;
    // Bakes of the plan's still layer made so far, and whether the last frame drew its still layer
    // baked (see GlStillMeshes).
    int StillBakes() const;
    bool StillBaked() const;
    // Pictures of the plan's still layer painted so far, and whether the last frame drew its still
    // layer from one (see GlStillLayer; it is baked meanwhile).
    int StillPictures() const;
    bool StillFromPicture() const;
    // Meshes built so far (each once, the first time it is drawn or noted hidden).
    int MeshesBuilt() const;
    // Reads one pixel of the last frame (x from the left, y from the top); false outside.
    bool ReadPixel(int x, int y, unsigned char rgba[4]) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<gl::SpritePackRead> m_packRead; // from PrepareAssets until Attach
    const Scene *m_scene = nullptr;
    bool m_finish = false;
    bool m_stillLayers = true;
    bool m_flatScreen = false;
    StepFilter m_stepFilter;
    bool m_inkedSprites = true;
    bool m_preferCore = false;
    int m_samples = -1; // -1: by the renderer found
    std::string m_contextName;
};

} // namespace host
