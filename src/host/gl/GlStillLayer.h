#pragma once
// GlStillLayer: the picture of a plan's still layer (see StillLayer): the
// colour and depth its models leave in their rect, painted by a helper context
// of its own on its own thread once the layer's key has stayed the same for two
// frames, then put back into each frame with its depth (one quad over the rect)
// for as long as the key stays the same. On the factory screen that is the coin
// pile's ~600 models: a software renderer pays for every triangle it sets up, a
// picture costs one texture read per pixel of the rect. The frame is the same
// pixel for pixel: the picture is drawn with the frame's camera, window size and
// shaders, and what is drawn later tests against the same depth. Only without
// multisampling (a picture has one sample per pixel).
//
// Why a context of its own: on llvmpipe, reading a texture waits for all
// queued drawing while any scene of any context still names the texture as a
// render target, and a context's scene keeps that name until the scene is used
// again. The painter's context draws nothing but pictures and, once one is done,
// one clear of a 1 x 1 target of its own, which takes over its only scene: no
// scene names the picture by the time the frame reads it. Until a picture is
// painted (the painter waits behind the frames queued before it) the layer is
// drawn as models. llvmpipe 22.3 reads another context's scenes unlocked when it
// checks a texture, so the painter issues its draws only while the renderer
// holds no frame (LockDrawing). Needs the renderer's context current.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "host/gl/GlMeshCache.h"
#include "host/gl/GlProgram.h"
#include "host/gl/GlWorker.h"
#include "host/render/FramePlan.h"

struct SDL_Window;

namespace host::gl {

class GlStillLayer {
public:
    GlStillLayer();
    ~GlStillLayer();
    GlStillLayer(const GlStillLayer &) = delete;
    GlStillLayer &operator=(const GlStillLayer &) = delete;

    // The renderer's window and context, and whether it is OpenGL ES; no pictures without. The
    // painter's context and thread are made the first time a layer stays.
    void Attach(SDL_Window *window, void *context, bool es);
    // Held by the renderer while it issues a frame (from its first GL call to the swap); the
    // painter takes it to issue a picture's draws, and has its turn first when it asked.
    std::unique_lock<std::mutex> LockDrawing();
    // Before a frame, the lock not held: waits for a picture being painted (frames that finish
    // anyway: tests, benchmarks).
    void WaitForPicture();
    // Once a frame: whether the plan's still step is drawn from the picture this frame. Starts
    // painting the layer when it stayed as it was last frame and no picture of it is there or
    // coming. `allowed` false: models this frame, the picture kept.
    bool Plan(const FramePlan &plan, int width, int height, bool allowed);
    // The picture into the bound frame buffer: its colour where a model is, with its depth.
    void DrawPicture(const StillLayer &layer);
    // On a warm-up helper's context (Mesa's shader cache on), a frame buffer like the renderer's
    // bound: puts back a blank picture of the window's size as a frame does, so that the cache
    // holds that state before the first layer stays (~50 ms to compile in its frame; whether the
    // picture's sides are powers of two is part of it).
    static void DrawAhead(bool es, int width, int height);
    // Pictures painted since the start, and whether the last Plan answered true.
    int Pictures() const { return m_pictures; }
    bool Shown() const { return m_shown; }

private:
    // What the painter's thread draws: a copy of the still step's models and how the frame sees them.
    struct Job {
        std::vector<MeshBatch> batches;
        std::vector<MeshInstance> instances;
        glm::mat4 viewProj{1.0f};
        LightParams light;
        int width = 0, height = 0;
        unsigned color = 0, depth = 0;
    };
    // The painter's own GL objects, made and freed on its thread.
    struct Painter;

    bool Ensure(int width, int height);
    bool StartPainter();
    void Paint(const FramePlan &plan, const DrawStep &step, int width, int height);
    void PaintOnHelper();

    std::unique_lock<std::mutex> PainterLock();

    std::mutex m_drawing;
    std::atomic<bool> m_painterWaiting = false;
    GlWorker m_worker;
    std::unique_ptr<Painter> m_painter; // used on the worker's thread only
    Job m_job;                          // written only while the worker is idle
    SDL_Window *m_window = nullptr;
    void *m_context = nullptr;
    bool m_es = true, m_failed = false, m_painting = false;
    GlProgram m_program;
    unsigned m_color = 0, m_depth = 0, m_vao = 0;
    int m_width = 0, m_height = 0;
    uint64_t m_lastKey = 0;    // the last frame's layer
    uint64_t m_pictureKey = 0; // the layer the picture holds, or is being painted of
    int m_pictures = 0;
    bool m_shown = false;
};

} // namespace host::gl
