#pragma once
// GlStillLayer: the picture of a plan's still layer (see StillLayer): the
// colour and depth its models leave in their rect, drawn in a frame buffer of
// its own once the layer's key has stayed the same for two frames, then put
// back into each frame with its depth (one quad over the rect) for as long as
// the key stays the same. On the factory screen that is the coin pile's ~500
// models: a software renderer pays for every triangle it sets up, a picture
// costs one texture read per pixel of the rect. The frame is the same pixel
// for pixel: the picture is drawn with the frame's own camera, window size and
// shaders, and what is drawn later tests against the same depth. Only without
// multisampling (a picture has one sample per pixel). Needs a current context.
#include "host/gl/GlProgram.h"
#include "host/render/FramePlan.h"

namespace host::gl {

class GlStillLayer {
public:
    GlStillLayer() = default;
    ~GlStillLayer();
    GlStillLayer(const GlStillLayer &) = delete;
    GlStillLayer &operator=(const GlStillLayer &) = delete;

    // What to do with this frame's still step (once a frame, with or without a layer).
    enum class Use {
        Models,  // draw the models as any others
        Redraw,  // draw them between BeginPicture and EndPicture, then DrawPicture
        Picture, // the picture holds them: DrawPicture only
    };
    // `allowed`: the frame has one sample per pixel and still layers are wanted (a frame not
    // allowed draws the models and leaves the picture as it was); `es`: the context is OpenGL ES.
    Use Plan(const StillLayer &layer, int width, int height, bool allowed, bool es);
    // Binds the picture's frame buffer over the layer's rect, cleared.
    void BeginPicture(const StillLayer &layer);
    // Back to `target`, the frame's own frame buffer.
    void EndPicture(unsigned target);
    // The picture into the bound frame buffer: its colour where a model is, with its depth.
    void DrawPicture(const StillLayer &layer);
    // Pictures made since the start (for tests and benchmarks).
    int Redraws() const { return m_redraws; }
    // Whether the last Plan answered Redraw or Picture.
    bool Shown() const { return m_shown; }

private:
    bool Ensure(int width, int height, bool es);

    GlProgram m_program;
    bool m_failed = false;
    unsigned m_fbo = 0, m_color = 0, m_depth = 0, m_vao = 0;
    int m_width = 0, m_height = 0;
    uint64_t m_lastKey = 0;    // the last frame's layer
    uint64_t m_pictureKey = 0; // the layer the picture holds
    int m_redraws = 0;
    bool m_shown = false;
};

} // namespace host::gl
