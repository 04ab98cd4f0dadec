/*
 * Gives a test a private folder to load templates from and a small set of components those
 * templates can name. A TempAssets object points the asset root at an empty folder, and Write
 * fills it. Both the files and the component names must be in place before the test loads a
 * template.
 */
#pragma once
// Shared by the template and resource tests: a throwaway assets folder and a
// few registered stand-in components.
#include "host/AssetRoot.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/TemplateFields.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testsupport {

struct TestImage : host::ComponentOf<TestImage> {
    glm::vec4 color{1, 1, 1, 1};
    std::string sprite;
    void ReadFields(host::TemplateFields &f) override {
        f.GetColor("color", color);
        f.Get("sprite", sprite);
    }
};

struct TestText : host::ComponentOf<TestText> {
    std::string text;
    int fontSize = 24;
    void ReadFields(host::TemplateFields &f) override {
        f.Get("text", text);
        f.Get("fontSize", fontSize);
    }
};

struct DemoWindow : host::ComponentOf<DemoWindow> {};

inline void RegisterTestComponents() {
    auto &r = host::ComponentRegistry::Get();
    r.Register<TestImage>("Image");
    r.Register<TestText>("Text");
    r.RegisterScript<DemoWindow>("Window", "DemoWindow");
}

// A fresh assets folder for one test process.
struct TempAssets {
    std::filesystem::path dir;
    TempAssets() {
        // The name depends on the process id alone, so two objects alive at once in one process
        // would share a folder and the first destructor would empty it for both.
        dir = std::filesystem::temp_directory_path() / ("stackyard_assets_" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an aborted run may still hold old files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host::SetAssetRoot(dir.string());
    }
    ~TempAssets() { std::filesystem::remove_all(dir); }
    void Write(const std::string &rel, const std::string &text) const {
        // rel has to be relative: joining an absolute path would replace dir altogether.
        std::filesystem::path p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file is complete when Write returns.
        std::ofstream(p, std::ios::binary) << text;
    }
};

} // namespace testsupport
