#pragma once
// The assets folder a test reads the shipped art from: $STACKYARD_ASSETS (ctest
// sets it), else the build tree's own, so a test binary run by hand finds it too.
#include <cstdlib>
#include <filesystem>

namespace testkit {

inline std::filesystem::path BuiltAssets() {
    const char *assets = std::getenv("STACKYARD_ASSETS");
    return assets && *assets ? std::filesystem::path(assets)
                             : std::filesystem::path(STACKYARD_BINARY_DIR "/assets");
}

} // namespace testkit
