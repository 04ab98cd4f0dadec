// The real binary in a real X11 session (Xvfb): X focus events reach the game
// (losing and regaining focus computes the time away), and a window manager's
// close request ends it through the quit path with the leaving moment saved.
// Skipped where Xvfb or libX11 is missing.
#include "host/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The few Xlib calls the test makes, looked up at run time so the build needs no X11 package.
struct Xlib {
    using Display = void;
    using Window = unsigned long;
    void *lib = nullptr;
    Display *(*OpenDisplay)(const char *) = nullptr;
    int (*CloseDisplay)(Display *) = nullptr;
    Window (*DefaultRootWindow)(Display *) = nullptr;
    unsigned long (*InternAtom)(Display *, const char *, int) = nullptr;
    int (*SendEvent)(Display *, Window, int, long, void *) = nullptr;
    int (*SetInputFocus)(Display *, Window, int, unsigned long) = nullptr;
    int (*QueryTree)(Display *, Window, Window *, Window *, Window **, unsigned *) = nullptr;
    int (*FetchName)(Display *, Window, char **) = nullptr;
    int (*Free)(void *) = nullptr;
    int (*Sync)(Display *, int) = nullptr;
    void *(*SetErrorHandler)(int (*)(Display *, void *)) = nullptr;

    template <class F> bool Get(F &fn, const char *name) {
        fn = reinterpret_cast<F>(dlsym(lib, name));
        return fn != nullptr;
    }
    bool Load() {
        lib = dlopen("libX11.so.6", RTLD_NOW);
        return lib && Get(OpenDisplay, "XOpenDisplay") && Get(CloseDisplay, "XCloseDisplay") &&
               Get(DefaultRootWindow, "XDefaultRootWindow") && Get(InternAtom, "XInternAtom") &&
               Get(SendEvent, "XSendEvent") && Get(SetInputFocus, "XSetInputFocus") &&
               Get(QueryTree, "XQueryTree") && Get(FetchName, "XFetchName") && Get(Free, "XFree") &&
               Get(Sync, "XSync") && Get(SetErrorHandler, "XSetErrorHandler");
    }
};

// XClientMessageEvent inside the XEvent union (24 longs).
struct ClientMessage {
    int type = 33; // ClientMessage
    unsigned long serial = 0;
    int sendEvent = 0;
    void *display = nullptr;
    unsigned long window = 0;
    unsigned long messageType = 0;
    int format = 32;
    long data[5] = {};
    long pad[12] = {};
};

// X errors (a focus request racing a window's mapping) must not end the test process.
int IgnoreXError(void *, void *) { return 0; }

std::string FindOnPath(const char *name) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(path, dir, ':')) {
        fs::path candidate = fs::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

pid_t Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env,
            const std::string &out) {
    std::vector<char *> argv;
    for (const std::string &a : args) {
        argv.push_back(const_cast<char *>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env) {
        envp.push_back(const_cast<char *>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The process environment with DISPLAY set and no video driver forced.
std::vector<std::string> GameEnv(const std::string &display) {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

bool WaitFor(const std::function<bool()> &done, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::string ReadAll(const std::string &file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char *const FOCUS_LOST = "Focus lost: the time away starts";

size_t Count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The values of every "OffTime :<n>" line, in order.
std::vector<long> OffTimes(const std::string &log) {
    std::vector<long> out;
    const std::string mark = "OffTime :";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        out.push_back(std::strtol(log.c_str() + at + mark.size(), nullptr, 10));
    }
    return out;
}

// A private X server for one test, stopped when the test ends.
struct XServer {
    pid_t pid = -1;
    std::string display;
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Start(const std::string &xvfb, const std::string &log) {
        for (int n = 90 + getpid() % 50; n < 190; ++n) {
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
                !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                display = std::to_string(n);
                display.insert(0, 1, ':');
                break;
            }
        }
        if (display.empty()) {
            return false;
        }
        pid = Spawn({xvfb, display, "-screen", "0", "800x1100x24", "-nolisten", "tcp"}, GameEnv(""), log);
        return pid > 0;
    }
};

} // namespace

TEST(RealWindow, FocusEventsAndTheCloseRequestReachTheGame) {
    const std::string xvfb = FindOnPath("Xvfb");
    Xlib x;
    if (xvfb.empty() || !x.Load()) {
        GTEST_SKIP() << "needs Xvfb and libX11";
    }
    fs::path dir = fs::temp_directory_path() / ("realwindow-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    XServer server;
    ASSERT_TRUE(server.Start(xvfb, (dir / "xvfb.log").string()));
    x.SetErrorHandler(IgnoreXError);
    Xlib::Display *d = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (d = x.OpenDisplay(server.display.c_str())) != nullptr; }, 10));

    const char *bin = std::getenv("STACKYARD_BIN");
    const std::string log = (dir / "game.log").string();
    pid_t game = Spawn({bin ? bin : STACKYARD_BINARY_DIR "/stackyard", "--data-dir", dir.string()},
                       GameEnv(server.display), log);
    ASSERT_GT(game, 0);
    // A check that fails before the close must not leave the game running.
    struct Reaper {
        pid_t &pid;
        ~Reaper() {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{game};

    Xlib::Window root = x.DefaultRootWindow(d);
    Xlib::Window window = 0;
    auto findWindow = [&] {
        Xlib::Window rootOut = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        x.QueryTree(d, root, &rootOut, &parent, &children, &count);
        for (unsigned i = 0; i < count && !window; ++i) {
            char *name = nullptr;
            if (x.FetchName(d, children[i], &name) && name) {
                window = std::strcmp(name, "Stackyard") == 0 ? children[i] : 0;
                x.Free(name);
            }
        }
        if (children) {
            x.Free(children);
        }
        return window != 0;
    };
    ASSERT_TRUE(WaitFor(findWindow, 20)) << ReadAll(log);
    // In Main (the return at start-up logged its time away).
    ASSERT_TRUE(WaitFor([&] { return OffTimes(ReadAll(log)).size() == 1; }, 20)) << ReadAll(log);

    auto focus = [&](Xlib::Window w) {
        x.SetInputFocus(d, w, 2 /* RevertToParent */, 0 /* CurrentTime */);
        x.Sync(d, 0);
    };
    focus(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t lost = Count(ReadAll(log), FOCUS_LOST);
    focus(root);
    // Away from the moment the game saw it: a loaded machine may take its time to notice.
    ASSERT_TRUE(WaitFor([&] { return Count(ReadAll(log), FOCUS_LOST) == lost + 1; }, 20)) << ReadAll(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000)); // a whole second on a seconds clock
    focus(window);                                                // back: the time away is computed once
    EXPECT_TRUE(WaitFor([&] { return OffTimes(ReadAll(log)).size() == 2; }, 10)) << ReadAll(log);
    std::vector<long> away = OffTimes(ReadAll(log));
    if (away.size() == 2) {
        EXPECT_GE(away[1], 1);
    }

    // The close button of a window manager.
    ClientMessage close;
    close.window = window;
    close.messageType = x.InternAtom(d, "WM_PROTOCOLS", 0);
    close.data[0] = static_cast<long>(x.InternAtom(d, "WM_DELETE_WINDOW", 0));
    const long closedAt = static_cast<long>(std::time(nullptr));
    x.SendEvent(d, window, 0, 0, &close);
    x.Sync(d, 0);
    int status = -1;
    bool ended = WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 15);
    if (ended) {
        game = -1; // reaped
    }
    x.CloseDisplay(d);
    ASSERT_TRUE(ended) << ReadAll(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(log);
    EXPECT_EQ(OffTimes(ReadAll(log)).size(), 2u) << "quitting computes no time away";

    // The quit path stored the leaving moment.
    auto store = host::SqliteStore::Open((dir / "save.db").string());
    ASSERT_TRUE(store);
    long leftAt = std::strtol(store->GetString("OfflineDate", "0").c_str(), nullptr, 10);
    EXPECT_GE(leftAt, closedAt - 1);
    store.reset();
    fs::remove_all(dir);
}
