// The machine's own cost of a first frame: a minimal SDL2/OpenGL program
// (no game code, only SDL and libepoxy linked) that makes the window and the
// OpenGL ES 3.0 context the game asks for (24-bit depth, same hints), builds
// one flat program, draws one triangle and waits for it. It prints its phases
// in the game's own start-up line format, so bench/FirstFrameBench reads both
// the same way. Run offscreen like the game:
//   env -u DISPLAY SDL_VIDEODRIVER=offscreen build/bench/GlFloor
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point START = Clock::now();
Clock::time_point g_last = START;
std::string g_line;

void Mark(const char *phase) {
    Clock::time_point now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - g_last).count();
    g_line +=
        (g_line.empty() ? "" : ", ") + std::string(phase) + " " + std::to_string(std::lround(ms)) + " ms";
    g_last = now;
}

GLuint Compile(GLenum type, const char *source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

const char *const VS = "#version 300 es\nlayout(location = 0) in vec2 aPos;\n"
                       "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
const char *const FS = "#version 300 es\nprecision highp float;\nout vec4 oColor;\n"
                       "void main() { oColor = vec4(1.0, 0.5, 0.0, 1.0); }\n";

} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    Mark("SDL init");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window *window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
        return 1;
    }
    Mark("window");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    Mark("context");
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, VS), fs = Compile(GL_FRAGMENT_SHADER, FS);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "the floor's program does not link\n");
        return 1;
    }
    Mark("shaders");
    const float triangle[6] = {-1, -1, 3, -1, -1, 3};
    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glViewport(0, 0, 540, 960);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    Mark("frame 1 draw");
    double total = std::chrono::duration<double, std::milli>(g_last - START).count();
    std::printf("first frame drawn %ld ms after start-up\nstart-up: %s; first frame %ld ms\n",
                std::lround(total), g_line.c_str(), std::lround(total));
    std::fflush(stdout);
    SDL_GL_SwapWindow(window);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
