#pragma once
// A folder of its own under /tmp for one test, removed with everything in it
// when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testkit {

struct TempDir {
    std::string path;
    // tag names the folder ("/tmp/stackyard-<tag>-XXXXXX") so a leftover tells whose it is.
    explicit TempDir(const std::string &tag = "test") {
        std::string templ = "/tmp/stackyard-" + tag + "-XXXXXX";
        path = mkdtemp(templ.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string File(const std::string &name) const { return path + "/" + name; }
};

} // namespace testkit
