#include "host/gl/GlStillLayer.h"

#include <epoxy/gl.h>

#include <thread>

#include "host/Log.h"
#include "host/gl/GlShaders.h"
#include "host/render/Headroom.h"

namespace host::gl {

namespace {

GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

struct GlStillLayer::Painter {
    GlProgram program; // the models' program, its own: uniforms are shared between contexts
    GlMeshCache meshes;
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint idleFbo = 0, idleTarget = 0; // the 1 x 1 target its scene ends on
    bool failed = false;

    ~Painter() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteFramebuffers(1, &idleFbo);
        glDeleteRenderbuffers(1, &idleTarget);
    }
};

GlStillLayer::GlStillLayer() = default;

void GlStillLayer::Attach(SDL_Window *window, void *context, bool es) {
    m_window = window;
    m_context = context;
    m_es = es;
}

bool GlStillLayer::StartPainter() {
    if (m_worker.Started()) {
        return true;
    }
    if (!m_window || !m_worker.Start(m_window, m_context, [this] { PaintOnHelper(); })) {
        Log::Info("no helper context for still pictures: still layers are drawn without them");
        m_failed = true;
        return false;
    }
    return true;
}

std::unique_lock<std::mutex> GlStillLayer::LockDrawing() {
    // A mutex hands itself to whoever asks first once free: frames drawn back to back would keep
    // the painter out for good.
    while (m_painterWaiting.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    return std::unique_lock(m_drawing);
}

std::unique_lock<std::mutex> GlStillLayer::PainterLock() {
    m_painterWaiting.store(true, std::memory_order_release);
    std::unique_lock lock(m_drawing);
    m_painterWaiting.store(false, std::memory_order_release);
    return lock;
}

void GlStillLayer::WaitForPicture() {
    if (m_painting) {
        m_worker.Wait();
    }
}

bool GlStillLayer::Plan(const FramePlan &plan, int width, int height, bool allowed) {
    m_shown = false;
    if (m_painting && !m_worker.Busy()) {
        m_painting = false;
        ++m_pictures;
    }
    if (!allowed) {
        return false; // the picture is kept for when it is allowed again
    }
    const StillLayer &layer = plan.still;
    uint64_t last = m_lastKey;
    m_lastKey = layer.key;
    const DrawStep *step = plan.StillStep();
    if (m_failed || layer.key == 0 || !step) {
        return false;
    }
    if (layer.key == m_pictureKey && width == m_width && height == m_height) {
        m_shown = !m_painting;
        return m_shown;
    }
    // A layer seen for the first time may be gone the next frame (a coin came to rest, the
    // camera moved): it is drawn as models until it has stayed for a second frame.
    if (layer.key != last || m_painting || !StartPainter() || !Ensure(width, height)) {
        return false;
    }
    m_pictureKey = layer.key;
    Paint(plan, *step, width, height);
    return false;
}

bool GlStillLayer::Ensure(int width, int height) {
    if (!m_program.Id()) {
        // Built the first time a layer stays, not at start-up: most screens never need it.
        if (!m_program.Build("still", STILL_VS, STILL_FS, m_es)) {
            m_failed = true;
            return false;
        }
        m_program.Use();
        glUniform1i(m_program.Uniform("uColor"), 0);
        glUniform1i(m_program.Uniform("uDepth"), 1);
        glGenVertexArrays(1, &m_vao);
    }
    if (m_color && width == m_width && height == m_height) {
        return true;
    }
    glDeleteTextures(1, &m_color);
    glDeleteTextures(1, &m_depth);
    m_color = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    // Depth as the frame's own buffers keep it (24 bits beside 8 of stencil): the models' depth tests
    // decide alike, near-ties included.
    m_depth = MakeTexture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFlush(); // made here, drawn into there
    m_width = width;
    m_height = height;
    return true;
}

void GlStillLayer::Paint(const FramePlan &plan, const DrawStep &step, int width, int height) {
    Job &job = m_job;
    ClearWithHeadroom(job.batches);
    ClearWithHeadroom(job.instances);
    for (uint32_t b = step.first; b < step.first + step.count; ++b) {
        MeshBatch batch = plan.batches[b];
        const MeshInstance *first = &plan.instances[batch.first];
        batch.first = static_cast<uint32_t>(job.instances.size());
        job.instances.insert(job.instances.end(), first, first + batch.count);
        job.batches.push_back(batch);
    }
    const CameraPass *pass = &plan.passes[0];
    for (const CameraPass &p : plan.passes) {
        if (&step >= &plan.steps[p.firstStep] && &step < &plan.steps[p.firstStep] + p.stepCount) {
            pass = &p;
        }
    }
    job.viewProj = pass->projection * pass->view;
    job.light = plan.light;
    job.width = width;
    job.height = height;
    job.color = m_color;
    job.depth = m_depth;
    m_painting = true;
    m_worker.Post();
}

// On the painter's thread, its context current.
void GlStillLayer::PaintOnHelper() {
    if (!m_painter) {
        m_painter = std::make_unique<Painter>();
        Painter &p = *m_painter;
        p.failed = !p.program.Build("still-painter", MESH_VS, MESH_FS, m_es);
        glGenFramebuffers(1, &p.fbo);
        glGenFramebuffers(1, &p.idleFbo);
        glGenRenderbuffers(1, &p.idleTarget);
        glBindRenderbuffer(GL_RENDERBUFFER, p.idleTarget);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, p.idleFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p.idleTarget);
    }
    Painter &p = *m_painter;
    const Job &job = m_job;
    if (job.batches.empty()) {
        m_painter.reset(); // the last job: its objects go with its context current
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    if (p.color != job.color || p.depth != job.depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, job.color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, job.depth, 0);
        p.color = job.color;
        p.depth = job.depth;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            p.failed = true;
        }
    }
    // Between the renderer's frames. The first picture's draws compile the models' state here
    // (tens of ms with no shader cache): llvmpipe walks other contexts' scene lists unlocked and a
    // draw changes them, so one frame waits for that once. Nothing under the lock waits for the
    // raster threads: they are shared by all contexts and run behind the frames queued before.
    std::unique_lock drawing = PainterLock();
    if (!p.failed) {
        glViewport(0, 0, job.width, job.height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); // whole: a clipped clear is a draw of its own
        // As the frame draws opaque models (GlRenderer's BeginMeshes and DrawMeshes).
        p.program.Use();
        glUniformMatrix4fv(p.program.Uniform("uViewProj"), 1, GL_FALSE, &job.viewProj[0][0]);
        glUniform3fv(p.program.Uniform("uLightDir"), 1, &job.light.direction[0]);
        glUniform3fv(p.program.Uniform("uLightColor"), 1, &job.light.color[0]);
        glUniform3fv(p.program.Uniform("uSky"), 1, &job.light.sky[0]);
        glUniform3fv(p.program.Uniform("uGround"), 1, &job.light.ground[0]);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        for (const MeshBatch &batch : job.batches) {
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            p.meshes.Draw(batch.key, &job.instances[batch.first], batch.count);
        }
    }
    glFlush();
    drawing.unlock();
    glFinish(); // behind the frames queued before it
    // Its scene now names the picture as its target; one more scene takes that over.
    drawing = PainterLock();
    glBindFramebuffer(GL_FRAMEBUFFER, p.idleFbo);
    glViewport(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    drawing.unlock();
    glFinish();
}

void GlStillLayer::DrawAhead(bool es, int width, int height) {
    GlStillLayer layer;
    layer.m_es = es;
    if (width <= 0 || height <= 0 || !layer.Ensure(width, height)) {
        return;
    }
    // As the renderer's still step puts a picture back: blending and face culling off.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    StillLayer still;
    still.rect = {0, 0, 1, 1};
    layer.DrawPicture(still);
    glFinish();
    glEnable(GL_BLEND);
}

void GlStillLayer::DrawPicture(const StillLayer &layer) {
    m_program.Use();
    glUniform4f(m_program.Uniform("uRect"), static_cast<float>(layer.rect.x),
                static_cast<float>(layer.rect.y), static_cast<float>(layer.rect.z),
                static_cast<float>(layer.rect.w));
    glUniform2f(m_program.Uniform("uWindow"), static_cast<float>(m_width), static_cast<float>(m_height));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

GlStillLayer::~GlStillLayer() {
    if (m_worker.Started()) {
        m_worker.Wait();
        ClearWithHeadroom(m_job.batches); // an empty job frees the painter's objects on its thread
        m_worker.Post();
        m_worker.Wait();
        m_worker.Stop();
    }
    glDeleteTextures(1, &m_color);
    glDeleteTextures(1, &m_depth);
    if (m_vao) {
        glDeleteVertexArrays(1, &m_vao);
    }
}

} // namespace host::gl
