// The installed game: `cmake --install` into a fresh prefix, then the installed
// binary run headless from another folder, with no STACKYARD_ASSETS to help it.
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Two commands run as child processes, first the install and then the game, and each is judged by
// its exit status and a captured log. Two temporary folders keep the parts separate: prefix
// receives the installed tree, while elsewhere holds both logs, the game's working directory and
// its data folder.
struct TempDir : testkit::TempDir {
    TempDir() : testkit::TempDir("install") {}
};

// A file that cannot be opened reads as an empty string, so a missing desktop entry fails the find
// checks below instead of throwing.
std::string Read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command; its exit status, with stdout and stderr in output.
int Shell(const std::string &command, const std::string &outputFile) {
    // The redirection is appended to the text, so in a list joined with && it covers the last
    // command only.
    int status = std::system((command + " >" + outputFile + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Install, TheInstalledGameFindsItsAssetsFromAnyFolder) {
    TempDir prefix;
    TempDir elsewhere;
    std::string log = elsewhere.path + "/install.log";
    ASSERT_EQ(
        Shell(std::string(SY_CMAKE_COMMAND) + " --install " STACKYARD_BINARY_DIR " --prefix " + prefix.path,
              log),
        0)
        << Read(log);
    fs::path root(prefix.path);
    fs::path bin = root / "bin/stackyard";
    ASSERT_TRUE(fs::exists(bin));
    EXPECT_NE(fs::status(bin).permissions() & fs::perms::owner_exec, fs::perms::none);
    for (const char *asset : {"refdata/floor.txt", "ui/Win_MainWindow.json", "icon/stackyard.png"}) {
        EXPECT_TRUE(fs::exists(root / "share/stackyard" / asset)) << asset;
    }
    EXPECT_TRUE(fs::exists(root / "share/icons/hicolor/256x256/apps/stackyard.png"));
    EXPECT_TRUE(fs::exists(root / "share/icons/hicolor/scalable/apps/stackyard.svg"));
    EXPECT_FALSE(fs::exists(root / "share/stackyard/icon/stackyard.desktop")) << "the entry is not an asset";
    std::string entry = Read(root / "share/applications/stackyard.desktop");
    // The trailing newlines pin whole values: Exec=stackyard followed by an argument would not
    // match. Categories has none, so further categories may follow.
    for (const char *line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Stackyard\n",
                             "Exec=stackyard\n", "Icon=stackyard\n", "Categories=Game;"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }

    std::string out = elsewhere.path + "/run.log";
    // 60 frames of 0.016 s make 0.96 s of game time.
    int status = Shell("cd " + elsewhere.path + " && env -u STACKYARD_ASSETS " + bin.string() +
                           " --headless --frames 60 --dt 0.016 --data-dir " + elsewhere.path + "/data",
                       out);
    std::string output = Read(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("RefDataMgr Init End!!!"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(elsewhere.path + "/data/save.db"));
}
