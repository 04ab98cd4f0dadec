#pragma once
// GlPipeline: a program pipeline combining separable stages (GlProgram::BuildStage),
// so programs that share a vertex stage share its compiled code: the software
// renderer compiles a vertex program once per program otherwise. Needs a
// current context with separate shader objects (Supported).
#include "host/gl/GlProgram.h"

namespace host::gl {

class GlPipeline {
public:
    GlPipeline() = default;
    ~GlPipeline();
    GlPipeline(const GlPipeline &) = delete;
    GlPipeline &operator=(const GlPipeline &) = delete;

    // OpenGL ES 3.1 or OpenGL 4.1 (or the desktop extension).
    static bool Supported();
    // False (and an error log naming `name`) when the two stages do not make a valid pipeline.
    bool Make(const char *name, const GlProgram &vertex, const GlProgram &fragment);
    // Binds the pipeline (and no program, which would take its place).
    void Use() const;
    unsigned Id() const { return m_id; }

private:
    unsigned m_id = 0;
};

} // namespace host::gl
