// The game binary's command line, and a real headless run.
#include "app/GameOptions.h"
#include "host/store/SaveBackups.h"
#include "host/store/SqliteStore.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The option parser and default folder are tested inside this process, while the GameMain tests
// start the real binary through a shell and judge it by exit status and printed text. Runs given
// the same folder share one save, which is how the restart and recovery tests carry state from one
// process to the next. A status of -1 means no normal exit was seen.
struct GameRun {
    int status = -1;
    std::string output;
};

// The arguments are pasted into a shell command unquoted, so a caller does its own quoting: ''
// arrives as one empty argument. STACKYARD_BIN, when set, replaces the built binary's path.
// Standard error is merged into the output so that log lines on either stream can be searched.
GameRun RunGame(const std::string &args) {
    const char *bin = std::getenv("STACKYARD_BIN");
    GameRun run;
    std::string cmd = std::string(bin ? bin : STACKYARD_BINARY_DIR "/stackyard") + " " + args + " 2>&1";
    FILE *pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buf[4096];
    size_t n;
    // Reads until the child closes its end, before pclose waits for it; a child with a full pipe
    // would otherwise be stuck. The byte count is passed on because fread adds no terminator.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        run.output.append(buf, n);
    }
    int st = pclose(pipe);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return run;
}

struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("game") {}
};

} // namespace

TEST(GameOptions, ParsesEveryOption) {
    GameOptions o;
    std::string error;
    // The list starts with the first option, with no program name in front, and each value is an
    // element of its own.
    ASSERT_TRUE(GameOptions::Parse({"--headless", "--frames", "120", "--dt", "0.016", "--data-dir", "/tmp/x",
                                    "--screenshot", "a.png", "--log-level", "warning", "--size", "1080x2400",
                                    "--safe-area", "96,48", "--open", "ShopWindow"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.dt, 0.016f);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.logLevel, host::LogLevel::Warning);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    // The pair is read as top, then bottom: "96,48" gives 96 and 48.
    EXPECT_EQ(o.safeArea.top, 96);
    EXPECT_EQ(o.safeArea.bottom, 48);
    EXPECT_EQ(o.openWindow, "ShopWindow");
}

TEST(GameOptions, RejectsBadInput) {
    // Covers missing values, words, out-of-range numbers, trailing characters as in "1x", and an
    // unknown option. "nan" needs its own case because it compares false with every bound, so a
    // check for dt <= 0 alone would accept it.
    std::vector<std::vector<std::string>> bad = {
        {"--frames"},    {"--frames", "ten"},      {"--frames", "-3"}, {"--dt", "0"},      {"--dt", "-1"},
        {"--dt", "nan"}, {"--log-level", "debug"}, {"--bogus"},        {"--frames", "1x"}, {"--data-dir"},
    };
    for (const auto &args : bad) {
        GameOptions o;
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(GameOptions, ErrorsNameTheRealLimits) {
    struct Case {
        std::vector<std::string> args;
        const char *error;
    };
    const Case cases[] = {
        {{"--dt", "1e9"}, "--dt needs seconds above 0 and at most 3600, not 1e9"},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 3600, not 0"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--size", "1080"}, "--size needs WIDTHxHEIGHT, each from 240 to 4096 pixels, not 1080"},
        {{"--size", "100x960"}, "--size needs WIDTHxHEIGHT, each from 240 to 4096 pixels, not 100x960"},
        {{"--size", "540x9600"}, "--size needs WIDTHxHEIGHT, each from 240 to 4096 pixels, not 540x9600"},
        {{"--size", "540x-960"}, "--size needs WIDTHxHEIGHT, each from 240 to 4096 pixels, not 540x-960"},
        {{"--safe-area", "96"}, "--safe-area needs TOP,BOTTOM pixels, each from 0 to 2048, not 96"},
        {{"--safe-area", "96,-1"}, "--safe-area needs TOP,BOTTOM pixels, each from 0 to 2048, not 96,-1"},
        {{"--safe-area", "3000,0"}, "--safe-area needs TOP,BOTTOM pixels, each from 0 to 2048, not 3000,0"},
        {{"--open", ""}, "--open needs a window name"},
    };
    // The whole message is compared, and it repeats the value as typed: 1e9 must not come back as
    // 1000000000.
    for (const Case &c : cases) {
        GameOptions o;
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // The upper limit itself is allowed: exactly 3600 passes.
    GameOptions o;
    std::string error;
    EXPECT_TRUE(GameOptions::Parse({"--dt", "3600"}, o, error)) << error;
}

TEST(GameOptions, DefaultDataDirFollowsXdg) {
    // These changes last for the rest of the process and are inherited by games started later, so
    // each folder test sets the variables it depends on.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(GameOptions::DefaultDataDir(), "/xdg/stackyard");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(GameOptions::DefaultDataDir(), "/home/p/.local/share/stackyard");
}

TEST(GameOptions, RelativeOrMissingFoldersAreNotUsedForTheSave) {
    setenv("HOME", "/home/p", 1);
    // An empty or relative value must fall through to HOME; a relative one would make the save's
    // place depend on the working directory.
    for (const char *xdg : {"", "relative/data", "./data"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(GameOptions::DefaultDataDir(), "/home/p/.local/share/stackyard") << xdg;
    }
    unsetenv("XDG_DATA_HOME");
    // Without a usable HOME the account's home folder is used.
    const passwd *user = getpwuid(getuid());
    // The expected path follows the machine's own account entry, and becomes a plain relative
    // folder when that entry is missing or not absolute.
    const std::string expected = user && user->pw_dir[0] == '/'
                                     ? std::string(user->pw_dir) + "/.local/share/stackyard"
                                     : std::string("stackyard-data");
    // XDG_DATA_HOME is unset by now, so only HOME decides the result.
    for (const char *home : {"", "somewhere"}) {
        setenv("HOME", home, 1);
        EXPECT_EQ(GameOptions::DefaultDataDir(), expected) << home;
    }
    unsetenv("HOME");
    EXPECT_EQ(GameOptions::DefaultDataDir(), expected);
}

TEST(GameMain, HeadlessRunPrintsTheStartLinesInOrderAndMakesTheSave) {
    TempDir dir;
    GameRun run = RunGame("--headless --frames 120 --dt 0.016 --data-dir " + dir.path);
    EXPECT_EQ(run.status, 0) << run.output;
    size_t at = 0;
    for (const char *line :
         {" Launch Awake Begin......", " ZqFrameWork Version:0.1.5", " Factory Version:1.1.3",
          "RefDataMgr Init Start!!!", "RefDataMgr Init End!!!"}) {
        // Each search starts just past the beginning of the previous match, so a line printed too
        // early is not found and the order is checked as well.
        size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << run.output;
        at = found + 1;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/save.db"));
}

// --open asks the window manager for the window once the main screen shows: a name it does
// not know gets its error line, a known one none.
TEST(GameMain, OpenAsksForTheWindowOnceTheMainScreenShows) {
    TempDir dir;
    // 120 frames of 0.016 s are 1.92 s of game time, in which the main screen must show or the
    // request is never made.
    GameRun unknown =
        RunGame("--headless --frames 120 --dt 0.016 --open NoSuchWindow --data-dir " + dir.path);
    EXPECT_EQ(unknown.status, 0) << unknown.output;
    EXPECT_NE(unknown.output.find("open window fail window is null NoSuchWindow"), std::string::npos)
        << unknown.output;
    GameRun known = RunGame("--headless --frames 120 --dt 0.016 --open SettingWindow --data-dir " + dir.path);
    EXPECT_EQ(known.status, 0) << known.output;
    EXPECT_EQ(known.output.find("open window fail"), std::string::npos) << known.output;
}

TEST(GameMain, SecondRunReopensTheSameSave) {
    TempDir dir;
    ASSERT_EQ(RunGame("--headless --frames 5 --dt 0.016 --data-dir " + dir.path).status, 0);
    GameRun again = RunGame("--headless --frames 5 --dt 0.016 --data-dir " + dir.path);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output.find("damaged"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("in-memory"), std::string::npos) << again.output;
    // A save that was set aside as damaged would leave a file with "corrupt" in its name.
    for (const auto &entry : std::filesystem::directory_iterator(dir.path)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
}

// The start-up copy of one run brings a damaged save back on the next.
TEST(GameMain, ADamagedSaveComesBackFromTheLastRunsBackup) {
    TempDir dir;
    std::string save = dir.path + "/save.db";
    {
        auto store = host::SqliteStore::Open(save);
        store->SetInt("FLOOR_LEVEL_1_1", 7);
        store->SetString("Gold", "5000");
    }
    // This healthy run makes the one backup that the next run restores from.
    ASSERT_EQ(RunGame("--headless --frames 5 --dt 0.016 --data-dir " + dir.path).status, 0);
    ASSERT_EQ(host::SaveBackups::List(save).size(), 1u);
    // The write-ahead log and its index go too, so that SQLite has only the overwritten main file
    // to read. Removing a file that is not there is no error.
    std::filesystem::remove(save + "-wal");
    std::filesystem::remove(save + "-shm");
    FILE *file = std::fopen(save.c_str(), "wb");
    std::fputs("a disk fault", file);
    std::fclose(file);

    GameRun run = RunGame("--headless --frames 5 --dt 0.016 --data-dir " + dir.path);
    EXPECT_EQ(run.status, 0) << run.output;
    // Only the start of each file name is matched, since the ending varies.
    EXPECT_NE(run.output.find("is damaged (file is not a database); moved to " + save + ".corrupt-"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(", restored from backup " + save + ".start-"), std::string::npos) << run.output;
    auto store = host::SqliteStore::Open(save);
    EXPECT_EQ(store->FindInt("FLOOR_LEVEL_1_1"), 7);
    // The level must return exactly, but gold may have grown during the runs. A missing entry
    // reads as "0" and fails the check instead of throwing.
    EXPECT_GE(std::stod(store->FindString("Gold").value_or("0")), 5000);
}

TEST(GameMain, LogLevelHidesTheLowerLines) {
    TempDir dir;
    GameRun run = RunGame("--headless --frames 2 --dt 0.016 --log-level warning --data-dir " + dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("Launch Awake Begin"), std::string::npos) << run.output;
}

TEST(GameMain, BadOptionExitsWithUsage) {
    // The first is a malformed number, the second an empty folder name; both must end with status
    // 2.
    for (const char *args : {"--headless --frames nope", "--headless --frames 1 --data-dir ''"}) {
        GameRun run = RunGame(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
        // Refused before anything starts: no save is opened anywhere.
        EXPECT_EQ(run.output.find("Launch Awake Begin"), std::string::npos) << args;
    }
}
