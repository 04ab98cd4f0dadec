/*
 * Turns the command line into a GameOptions and picks the default save folder. Parse walks the
 * arguments once, left to right: flags are set directly, while the other options take the next
 * argument and have its text checked. The first bad argument ends the walk with a message, and
 * what was set before it stays in the result. A repeated option keeps its last value.
 */
#include "app/GameOptions.h"

#include <charconv>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// Null counts as not absolute, so a getenv result can be passed straight in.
bool IsAbsolute(const char *path) { return path && path[0] == '/'; }

// The end check refuses leftovers: "12px" fails, although out already holds 12 by then. An empty
// text or a leading plus sign fails too.
bool ParseInt(const std::string &text, int &out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// This also accepts "inf" and "nan", so the caller has to check the range.
bool ParseFloat(const std::string &text, float &out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string &v, int &width, int &height) {
    const size_t x = v.find('x');
    int w = 0;
    int h = 0;
    // The npos test must come first: npos + 1 wraps to 0, and a plain "540" would then be read as
    // 540x540. With "540x960x2" the second part is "960x2", which ParseInt refuses.
    if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h)) {
        return false;
    }
    auto fits = [](int side) { return side >= GameOptions::MIN_SIDE && side <= GameOptions::MAX_SIDE; };
    if (!fits(w) || !fits(h)) {
        return false;
    }
    // Written only once both sides have passed, so a refused size leaves the caller's values
    // alone.
    width = w;
    height = h;
    return true;
}

// "TOP,BOTTOM": each from 0 to MAX_SIDE / 2 pixels.
bool ParseInsets(const std::string &v, host::SafeInsets &out) {
    // "80,40" gives a top inset of 80 and a bottom inset of 40. They are collected in a local, so
    // a bad second number leaves out unchanged.
    const size_t comma = v.find(',');
    host::SafeInsets s;
    if (comma == std::string::npos || !ParseInt(v.substr(0, comma), s.top) ||
        !ParseInt(v.substr(comma + 1), s.bottom)) {
        return false;
    }
    auto fits = [](int inset) { return inset >= 0 && inset <= GameOptions::MAX_SIDE / 2; };
    if (!fits(s.top) || !fits(s.bottom)) {
        return false;
    }
    out = s;
    return true;
}

} // namespace

bool GameOptions::Parse(const std::vector<std::string> &args, GameOptions &out, std::string &error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        // A name added here also needs its own branch below, because the last branch treats
        // whatever remains as --log-level.
        bool takesValue = a == "--frames" || a == "--dt" || a == "--data-dir" || a == "--screenshot" ||
                          a == "--log-level" || a == "--view" || a == "--size" || a == "--safe-area" ||
                          a == "--open";
        // Tested before the value is looked for, so a misspelt last option is reported as unknown,
        // not as lacking a value.
        if (!takesValue) {
            error = "unknown option: " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--data-dir --headless" names a
        // folder called "--headless" and leaves headless off.
        const std::string &v = args[++i];
        if (a == "--frames") {
            // Zero is accepted. Negative counts are refused, so -1 can only be the default,
            // meaning no count was given.
            if (!ParseInt(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number >= 0, not " + v;
                return false;
            }
        } else if (a == "--dt") {
            // Written as !(dt > 0) because nan fails every comparison and would pass a dt <= 0
            // test; infinity is stopped by MAX_DT.
            if (!ParseFloat(v, out.dt) || !(out.dt > 0) || out.dt > MAX_DT) {
                error = "--dt needs seconds above 0 and at most " + std::to_string(MAX_DT) + ", not " + v;
                return false;
            }
        } else if (a == "--data-dir") {
            // An empty folder name would quietly fall back to the real save folder.
            if (v.empty()) {
                error = "--data-dir needs a folder name";
                return false;
            }
            out.dataDir = v;
        } else if (a == "--screenshot") {
            out.screenshot = v;
        } else if (a == "--view") {
            out.view = v;
        } else if (a == "--open") {
            if (v.empty()) {
                error = "--open needs a window name";
                return false;
            }
            out.openWindow = v;
        } else if (a == "--size") {
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT, each from " + std::to_string(MIN_SIDE) + " to " +
                        std::to_string(MAX_SIDE) + " pixels, not " + v;
                return false;
            }
        } else if (a == "--safe-area") {
            if (!ParseInsets(v, out.safeArea)) {
                error = "--safe-area needs TOP,BOTTOM pixels, each from 0 to " +
                        std::to_string(MAX_SIDE / 2) + ", not " + v;
                return false;
            }
        } else if (!host::Log::ParseLevel(v, out.logLevel)) {
            error = "--log-level needs info, warning or error, not " + v;
            return false;
        }
    }
    return true;
}

const char *GameOptions::Usage() {
    return "usage: stackyard [--headless] [--frames N] [--dt S] [--data-dir DIR]\n"
           "                 [--screenshot FILE] [--log-level info|warning|error] [--size WxH]\n"
           "                 [--safe-area TOP,BOTTOM] [--open WINDOW]\n"
           "                 [--view Atlas/UI/<sprite> | ui/<template> | Prefab/<group>/<model>]\n";
}

std::string GameOptions::DefaultDataDir() {
    // Only absolute folders: a relative one would put the save wherever the
    // game happens to be started, and the next start from elsewhere finds none.
    if (IsAbsolute(std::getenv("XDG_DATA_HOME"))) {
        return std::string(std::getenv("XDG_DATA_HOME")) + "/stackyard";
    }
    const char *home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        // With HOME unset or relative, the user database is asked; it may have no entry for this
        // user, hence the null check.
        const passwd *user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (IsAbsolute(home)) {
        return std::string(home) + "/.local/share/stackyard";
    }
    return "stackyard-data";
}
