/*
 * Compiles GLSL source into a program, either a linked vertex and fragment pair (Build) or a
 * single separable stage (BuildStage). Both put a version header and the caller's constants in
 * front of the source, log the driver's message on failure and leave the id at 0. Either can be
 * called again on the same object, which drops the earlier program first, even if the new one then
 * fails.
 */
#include "host/gl/GlProgram.h"

#include <epoxy/gl.h>

#include "host/Log.h"

namespace host::gl {

namespace {

const char *Header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GLuint Compile(const char *name, GLenum type, const char *source, bool es, const std::string &constants) {
    GLuint shader = glCreateShader(type);
    // The order matters: GLSL wants the version line before anything else, and the constants must
    // be defined before the source uses them. The constants need their own line ends, as the
    // strings are joined with nothing between them.
    const char *parts[3] = {Header(es), constants.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (m_id) {
        glDeleteProgram(m_id);
        m_id = 0;
    }
}

bool GlProgram::Build(const char *name, const char *vertex, const char *fragment, bool es,
                      const std::string &constants) {
    Release();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, es, constants);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment, es, constants);
    // Both stages are compiled before this check, so one run logs the errors of both. The one that
    // failed is 0, which glDeleteShader ignores.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_id, sizeof(log), nullptr, log);
        Log::Error(std::string("shader ") + name + " does not link: " + log);
        glDeleteProgram(m_id);
        m_id = 0;
        return false;
    }
    return true;
}

bool GlProgram::BuildStage(const char *name, unsigned stage, const char *source, bool es,
                           const std::string &constants) {
    Release();
    const char *parts[3] = {Header(es), constants.c_str(), source};
    m_id = glCreateShaderProgramv(stage, 3, parts);
    GLint ok = 0;
    // The call can return 0 without making a program, and then there is no status or log to ask
    // for; the error is logged with an empty message.
    if (m_id) {
        glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    }
    if (!ok) {
        char log[1024] = {};
        if (m_id) {
            glGetProgramInfoLog(m_id, sizeof(log), nullptr, log);
            glDeleteProgram(m_id);
            m_id = 0;
        }
        Log::Error(std::string("shader ") + name + " does not build: " + log);
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(m_id); }

// Gives -1 for a name that is not an active uniform, such as one the compiler dropped as unused;
// glUniform calls ignore that location.
int GlProgram::Uniform(const char *name) const { return glGetUniformLocation(m_id, name); }

} // namespace host::gl
