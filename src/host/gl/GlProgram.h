#pragma once
// GlProgram: a linked shader program from the shared sources, with the
// version line of the current context put in front, or one stage alone
// (separable) for a GlPipeline to combine. Needs a current context.
#include <string>

namespace host::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram &) = delete;
    GlProgram &operator=(const GlProgram &) = delete;

    // False (and an error log naming `name`) when compiling or linking fails. `constants`
    // (declarations both stages share) go between the version line and each source.
    bool Build(const char *name, const char *vertex, const char *fragment, bool es,
               const std::string &constants = {});
    // One stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER) as a separable program.
    bool BuildStage(const char *name, unsigned stage, const char *source, bool es,
                    const std::string &constants = {});
    void Use() const;
    unsigned Id() const { return m_id; }
    int Uniform(const char *name) const;

private:
    void Release();

    unsigned m_id = 0;
};

} // namespace host::gl
