// Every template shipped under assets/ (windows, UI parts, models) loads with
// the game's component registrations and without a single error line.
#include "app/GameApp.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/GameObject.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Loads each JSON template found under two asset folders and fails on a null result or an error
// line in the log. ShippedTemplatePaths gathers the names, which the test passes to LoadTemplate
// one at a time. The game has to start first, because that registers the components.
std::vector<std::string> ShippedTemplatePaths() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    fs::path root = host::AssetRoot();
    for (const char *folder : {"ui", "Prefab"}) {
        std::error_code ec;
        // With the error code, a missing folder gives false instead of throwing.
        if (!fs::is_directory(root / folder, ec)) {
            continue;
        }
        for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::string rel = fs::relative(entry.path(), root).generic_string();
                // Drops the five characters of .json: ui/Shop.json becomes ui/Shop.
                paths.push_back(rel.substr(0, rel.size() - 5));
            }
        }
    }
    return paths;
}

} // namespace

TEST(ShippedTemplates, EveryTemplateLoadsWithoutErrors) {
    GameApp app;
    app.Start(); // the game's component registrations
    std::vector<std::string> paths = ShippedTemplatePaths();
    if (paths.empty()) {
        GTEST_SKIP() << "no templates shipped yet";
    }
    for (const std::string &path : paths) {
        // A new capture per template ties each error to its path.
        host::LogCapture log;
        std::shared_ptr<const host::GameObject> tmpl = host::Resources::Get().LoadTemplate(path);
        EXPECT_NE(tmpl, nullptr) << path;
        for (const host::LogLine &line : log.Lines()) {
            EXPECT_NE(line.level, host::LogLevel::Error) << path << ": " << line.text;
        }
    }
}
