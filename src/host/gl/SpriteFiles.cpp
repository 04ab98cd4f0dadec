#include "host/gl/SpriteFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "host/Log.h"
#include "host/gl/PngFile.h"

namespace host::gl {

namespace fs = std::filesystem;

namespace {

// Premultiplied, so filtering never pulls the colour of transparent pixels into edges.
bool LoadPng(const std::string &file, SpritePack::Image &out, std::string &error) {
    SDL_Surface *loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = "sprite does not load: " + file + ": " + IMG_GetError();
        return false;
    }
    if (!TakeSurfaceRgba(loaded, out.width, out.height, out.rgba)) {
        error = "sprite does not convert: " + file;
        return false;
    }
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        unsigned a = out.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            out.rgba[i + c] = static_cast<unsigned char>((out.rgba[i + c] * a + 127) / 255);
        }
    }
    return true;
}

} // namespace

std::vector<SpritePack::Source> SpriteFiles::List(const std::string &root, std::string *warning) {
    std::vector<SpritePack::Source> sources;
    std::error_code ec;
    fs::path atlasDir = fs::path(root) / "Atlas";
    if (root.empty() || !fs::is_directory(atlasDir, ec)) {
        std::string text = "no sprite atlases under " + atlasDir.string();
        if (warning) {
            *warning = text;
        } else {
            Log::Warning(text);
        }
        return sources;
    }
    for (const auto &entry : fs::recursive_directory_iterator(atlasDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") {
            continue;
        }
        // Lexical, so an Atlas folder that is a link still gives game paths.
        fs::path rel = entry.path().lexically_relative(root);
        sources.push_back({rel.replace_extension().generic_string(), entry.file_size(ec)});
    }
    std::sort(sources.begin(), sources.end(),
              [](const SpritePack::Source &a, const SpritePack::Source &b) { return a.path < b.path; });
    return sources;
}

// Inflating the PNGs is most of packing's cost and the files are independent: nothing but the
// decoding runs off the main thread; failures are logged afterwards, in path order.
std::vector<SpritePack::Image> SpriteFiles::Decode(const std::string &root,
                                                   const std::vector<SpritePack::Source> &sources) {
    std::vector<SpritePack::Image> images(sources.size());
    std::vector<std::string> errors(sources.size());
    std::vector<char> loaded(sources.size(), 0);
    IMG_Init(IMG_INIT_PNG); // once, here, rather than racing on first use in the workers
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < sources.size(); i = next++) {
            images[i].path = sources[i].path;
            loaded[i] = LoadPng((fs::path(root) / (sources[i].path + ".png")).string(), images[i], errors[i]);
        }
    };
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    threads = std::min(threads, (sources.size() + 7) / 8); // a handful of files each at least
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread &w : workers) {
        w.join();
    }
    std::vector<SpritePack::Image> out;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (loaded[i]) {
            out.push_back(std::move(images[i]));
        } else {
            Log::Warning(errors[i]);
        }
    }
    return out;
}

std::string SpriteFiles::PackFile(const std::string &root) {
    return (fs::path(root) / "Atlas" / "sprites.pack").string();
}

} // namespace host::gl
