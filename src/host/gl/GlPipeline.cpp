/*
 * Joins a separately built vertex stage and fragment stage into one pipeline object, validates it
 * and binds it for drawing. Make is called once per object, after both programs were built, and
 * Use only after Make returned true.
 */
#include "host/gl/GlPipeline.h"

#include <epoxy/gl.h>
#include <string>

#include "host/Log.h"

namespace host::gl {

GlPipeline::~GlPipeline() {
    if (m_id) {
        glDeleteProgramPipelines(1, &m_id);
    }
}

bool GlPipeline::Supported() {
    int version = epoxy_gl_version();
    // epoxy reports a version as ten times the major number plus the minor, so 41 is OpenGL 4.1
    // and 31 is OpenGL ES 3.1.
    return epoxy_is_desktop_gl() ? version >= 41 || epoxy_has_gl_extension("GL_ARB_separate_shader_objects")
                                 : version >= 31;
}

bool GlPipeline::Make(const char *name, const GlProgram &vertex, const GlProgram &fragment) {
    glGenProgramPipelines(1, &m_id);
    glUseProgramStages(m_id, GL_VERTEX_SHADER_BIT, vertex.Id());
    glUseProgramStages(m_id, GL_FRAGMENT_SHADER_BIT, fragment.Id());
    glValidateProgramPipeline(m_id);
    GLint ok = 0;
    glGetProgramPipelineiv(m_id, GL_VALIDATE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramPipelineInfoLog(m_id, sizeof(log), nullptr, log);
        Log::Error(std::string("shader pipeline ") + name + " is not valid: " + log);
        glDeleteProgramPipelines(1, &m_id);
        // Back to 0 so that the destructor does not delete the name a second time.
        m_id = 0;
        return false;
    }
    return true;
}

void GlPipeline::Use() const {
    glUseProgram(0);
    glBindProgramPipeline(m_id);
}

} // namespace host::gl
