// Damaged templates never crash: a seeded run takes every shipped template,
// swaps values for other types, drops keys, then builds, instantiates, runs
// and destroys the result with the game's component registrations.
#include "app/GameApp.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/TemplateLoader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Damages a JSON tree in place, for a test that parses each shipped file afresh every round, so
// harm never piles up. The damaged text goes through the loader, and whatever still builds is
// instantiated, updated, destroyed and updated again. One generator runs through all files and
// rounds, so the damage a file gets depends on the files visited before it.
void Mutate(Json &j, std::mt19937 &rng) {
    // Includes numbers at the edge of the usual types: 1e39 is beyond a float, and 2147483648 is
    // one past the largest 32-bit int.
    static const Json values[] = {Json(),
                                  Json("x"),
                                  Json(-1),
                                  Json(1e39),
                                  Json(0),
                                  Json::array(),
                                  Json::object(),
                                  Json::array({1}),
                                  Json(true),
                                  Json("Atlas/UI/none"),
                                  Json(2147483648.0),
                                  Json::array({1, 2, 3, 4, 5})};
    // Of 20 equally likely results, 0 drops a key, 1 swaps the value and the other 18 descend, so
    // about one key in ten is damaged at each level.
    auto roll = [&] { return std::uniform_int_distribution<int>(0, 19)(rng); };
    auto value = [&] { return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(rng)]; };
    if (j.is_object()) {
        // The keys are copied first because erasing while walking items() would invalidate the
        // iteration.
        std::vector<std::string> keys;
        for (const auto &[key, v] : j.items()) {
            keys.push_back(key);
        }
        for (const std::string &key : keys) {
            int r = roll();
            if (r == 0) {
                j.erase(key);
            } else if (r == 1) {
                j[key] = value();
            } else {
                Mutate(j[key], rng);
            }
        }
    } else if (j.is_array()) {
        // Elements are swapped but never removed, so an array keeps its length unless it is
        // replaced whole. Scalars match neither branch and stay as they are.
        for (Json &v : j) {
            if (roll() == 1) {
                v = value();
            } else {
                Mutate(v, rng);
            }
        }
    }
}

std::vector<std::filesystem::path> ShippedTemplateFiles() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char *folder : {"ui", "Prefab"}) {
        std::error_code ec;
        fs::path dir = fs::path(host::AssetRoot()) / folder;
        // With the error code, a missing folder gives false instead of throwing, and is skipped.
        if (!fs::is_directory(dir, ec)) {
            continue;
        }
        for (const auto &entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

} // namespace

TEST(DamagedTemplates, NeverCrashBuildingOrRunning) {
    GameApp app;
    app.Start(); // the game's component registrations
    std::vector<std::filesystem::path> files = ShippedTemplateFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no templates shipped yet";
    }
    host::LogCapture log; // the expected error lines stay out of the output
    std::mt19937 rng(20261222);
    auto fetch = [](std::string_view path) { return host::Resources::Get().LoadTemplate(path); };
    host::Scene &scene = host::Scene::Main();
    int built = 0;
    for (int round = 0; round < 8; ++round) {
        for (const auto &file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            // The false turns parse exceptions off; a broken file yields a discarded value, which
            // fails the test before any damage is done.
            Json j = Json::parse(text.str(), nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << file;
            Mutate(j, rng);
            std::unique_ptr<host::GameObject> tmpl =
                host::TemplateLoader::Build(j.dump(), file.string(), fetch);
            if (!tmpl) {
                continue;
            }
            ++built;
            // Roots from this index up appeared during this pass. With 3 roots before and 5 after,
            // indices 4 and 3 are destroyed; going downwards keeps the lower indices valid if a
            // root leaves the list at once.
            int base = scene.RootCount();
            host::GameObject::Instantiate(*tmpl, nullptr);
            scene.Update(0.016f);
            scene.Update(0.016f);
            for (int i = scene.RootCount() - 1; i >= base; --i) {
                host::GameObject::Destroy(scene.GetRoot(i));
            }
            scene.Update(0.016f);
        }
    }
    // Without this, a loader that refused everything would pass.
    EXPECT_GT(built, 0);
}
