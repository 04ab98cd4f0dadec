/*
 * Finds the assets folder when it is first asked for and keeps the path for later calls. An empty
 * path means not found yet, so a failed search is repeated, and logged again, on the next call.
 * SetAssetRoot stores its path as given, and an empty one brings the search back.
 */
#include "host/AssetRoot.h"

#include "host/Log.h"

#include <cstdlib>
#include <filesystem>

namespace host {
namespace {

std::string &Root() {
    static std::string root;
    return root;
}

std::string Search() {
    namespace fs = std::filesystem;
    // A non-empty variable wins outright, without a test that the folder exists.
    if (const char *env = std::getenv("STACKYARD_ASSETS"); env && *env) {
        return fs::absolute(env).lexically_normal().string();
    }
    std::error_code ec;
    // On Linux this link names the running binary; if it cannot be read, only the working
    // directory is tried.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path bin = exe.parent_path();
        if (fs::is_directory(bin / "assets")) {
            return (bin / "assets").string();
        }
        // Installed: <prefix>/bin/stackyard beside <prefix>/share/stackyard.
        fs::path installed = (bin / ".." / "share" / "stackyard").lexically_normal();
        if (fs::is_directory(installed)) {
            return installed.string();
        }
        for (fs::path dir = bin.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets")) {
                return (dir / "assets").string();
            }
            // The file system root is its own parent, so without this break the climb would never
            // end.
            if (dir == dir.parent_path()) {
                break;
            }
        }
    }
    if (fs::is_directory("assets")) {
        return fs::absolute("assets").lexically_normal().string();
    }
    Log::Error("no assets folder found (set STACKYARD_ASSETS)");
    return {};
}

} // namespace

const std::string &AssetRoot() {
    if (Root().empty()) {
        Root() = Search();
    }
    return Root();
}

void SetAssetRoot(const std::string &dir) { Root() = dir; }

} // namespace host
