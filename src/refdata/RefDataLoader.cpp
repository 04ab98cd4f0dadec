#include "refdata/RefDataLoader.h"

#include "host/AssetRoot.h"
#include "host/Log.h"

#include <fstream>
#include <sstream>

namespace refdataloader {

void Load_RefData(std::string_view name, const std::function<void(const TextAsset *)> &callback) {
    std::string path = "refdata/" + std::string(name);
    std::ifstream in(host::AssetRoot() + "/" + path + ".txt", std::ios::binary);
    if (!in) {
        host::Log::Error("Failed Load_RefData from " + path);
        callback(nullptr);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    TextAsset asset{std::string(name), text.str()};
    // Editors on some machines save a byte-order mark; it is no part of the first cell.
    if (asset.text.rfind("\xEF\xBB\xBF", 0) == 0) {
        asset.text.erase(0, 3);
    }
    callback(&asset);
}

} // namespace refdataloader
