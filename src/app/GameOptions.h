#pragma once
// GameOptions: the command line of the game binary.
//   --headless         no window, no GPU
//   --frames N         stop after N frames
//   --dt S             every frame lasts S seconds (fast-forward; 0 < S <= 3600)
//   --data-dir DIR     where save.db lives (default: the user's data folder)
//   --screenshot FILE  render offscreen and write the last frame as PNG
//   --view PATH        show one sprite or template alone (art checks)
//   --size WxH         window size in pixels (default 540x960; other phone and tablet shapes)
//   --safe-area T,B    simulate a notch and a gesture bar: top and bottom insets in pixels
//   --open WINDOW      open a window (by class name) over the main screen once it shows
//   --log-level L      info, warning or error
#include "host/Log.h"
#include "host/Platform.h"

#include <string>
#include <vector>

struct GameOptions {
    // The longest frame --dt takes, in seconds.
    static constexpr int MAX_DT = 3600;
    // The window sizes --size takes, in pixels on each side.
    static constexpr int MIN_SIDE = 240;
    static constexpr int MAX_SIDE = 4096;

    bool headless = false;
    int frames = -1;
    float dt = 0;
    std::string dataDir;
    std::string screenshot;
    std::string view;
    std::string openWindow;
    int width = 540;
    int height = 960;
    host::SafeInsets safeArea;
    host::LogLevel logLevel = host::LogLevel::Info;
    bool help = false;

    // Parsing: false with a message for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string> &args, GameOptions &out, std::string &error);
    static const char *Usage();
    // $XDG_DATA_HOME/stackyard, else ~/.local/share/stackyard, else ./stackyard-data.
    static std::string DefaultDataDir();
};
