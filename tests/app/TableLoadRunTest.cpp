// A real headless run loads all sixteen shipped tables, in order, between the
// start and end lines of the table loading.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

TEST(TableLoadRun, HeadlessGameLogsOneNonEmptyLoadLinePerTable) {
    char templ[] = "/tmp/stackyard-tables-XXXXXX";
    std::string dir = mkdtemp(templ);
    const char *bin = std::getenv("STACKYARD_BIN");
    std::string cmd = std::string(bin ? bin : STACKYARD_BINARY_DIR "/stackyard") +
                      " --headless --frames 60 --dt 0.016 --data-dir " + dir + " 2>&1";
    std::string output;
    if (FILE *pipe = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            output.append(buf, n);
        }
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
    std::filesystem::remove_all(dir);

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
