// sfxgen: writes the game's sound effects and its main-screen music loop as
// 16-bit mono WAV files. Everything is synthesised here from a fixed recipe,
// so the sounds are our own, deterministic, and rebuilt with the game.
// Usage: sfxgen OUT_DIR
#include "Synth.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    for (const sfx::Recipe &recipe : sfx::Recipes()) {
        const std::filesystem::path file = out / (std::string(recipe.name) + ".wav");
        if (!sfx::WriteWav(file.string(), recipe.make())) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
