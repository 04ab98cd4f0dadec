// A real headless run loads all sixteen shipped tables, in order, between the
// start and end lines of the table loading; tables the game needs that come
// without rows are errors, and the game still runs.
#include "host/AssetRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sixty headless frames on a fresh save; `env` goes before the command. The output, and the exit status in
// `status`.
std::string RunHeadless(const std::string &env, int &status) {
    char templ[] = "/tmp/stackyard-tables-XXXXXX";
    std::string dir = mkdtemp(templ);
    const char *bin = std::getenv("STACKYARD_BIN");
    std::string cmd = env + " " + std::string(bin ? bin : STACKYARD_BINARY_DIR "/stackyard") +
                      " --headless --frames 60 --dt 0.016 --data-dir " + dir + " 2>&1";
    std::string output;
    status = -1;
    if (FILE *pipe = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            output.append(buf, n);
        }
        status = pclose(pipe);
    }
    std::filesystem::remove_all(dir);
    return output;
}

} // namespace

TEST(TableLoadRun, HeadlessGameLogsOneNonEmptyLoadLinePerTable) {
    int status = 0;
    std::string output = RunHeadless("", status);
    EXPECT_EQ(status, 0) << output;

    size_t start = output.find("RefDataMgr Init Start!!!");
    size_t end = output.find("RefDataMgr Init End!!!");
    ASSERT_NE(start, std::string::npos) << output;
    ASSERT_NE(end, std::string::npos) << output;
    ASSERT_LT(start, end);
    std::string between = output.substr(start, end - start);
    std::vector<std::string> names;
    std::regex line(R"(LoadTable:<(\w+)> end !!! cnt:(\d+))");
    for (std::sregex_iterator it(between.begin(), between.end(), line), stop; it != stop; ++it) {
        names.push_back((*it)[1]);
        EXPECT_GT(std::stoi((*it)[2]), 0) << (*it)[0];
    }
    EXPECT_EQ(names, (std::vector<std::string>{"floor", "product", "units", "world", "map", "ceo", "ceoskill",
                                               "boost", "shop", "mission", "spin", "upgrade", "achievement",
                                               "tipgift", "tipguide", "tipnews"}));
    EXPECT_EQ(output.find("LoadTable:<", end), std::string::npos) << "no table loads after the end line";
}

TEST(TableLoadRun, TablesTheGameNeedsWithoutRowsAreErrorsAndTheGameStillRuns) {
    namespace fs = std::filesystem;
    char templ[] = "/tmp/stackyard-assets-XXXXXX";
    fs::path assets = mkdtemp(templ);
    fs::copy(host::AssetRoot(), assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const char *required[] = {"floor", "product", "units", "world", "map"};
    for (const char *table : required) {
        // The two header lines stay: a table as its authors would leave it, with every row deleted.
        fs::path file = assets / "refdata" / (std::string(table) + ".txt");
        std::ifstream in(file);
        std::string comment, columns;
        std::getline(in, comment);
        std::getline(in, columns);
        in.close();
        std::ofstream(file, std::ios::trunc) << comment << "\n" << columns << "\n";
    }
    int status = -1;
    std::string output = RunHeadless("STACKYARD_ASSETS=" + assets.string(), status);
    fs::remove_all(assets);
    EXPECT_EQ(status, 0) << output;
    for (const char *table : required) {
        std::string line =
            "[error] LoadTable:<" + std::string(table) + "> has no rows; the game cannot run without it";
        EXPECT_NE(output.find(line), std::string::npos) << table << "\n" << output;
    }
    EXPECT_NE(output.find("RefDataMgr Init End!!!"), std::string::npos) << output;
    EXPECT_NE(output.find("OffTime :0"), std::string::npos) << "the game reached its main state\n" << output;
}
