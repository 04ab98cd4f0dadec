// spritepack: packs the game's sprites at build time, so the game loads them
// with one upload per page instead of decoding and packing at start-up.
// Usage: spritepack ASSET_ROOT   (writes ASSET_ROOT/Atlas/sprites.pack)
#include <cstdio>
#include <string>
#include <vector>

#include "host/gl/SpriteFiles.h"
#include "host/render/SpritePack.h"

// Runs list, decode, pack and write in that order, and stops with exit code 1 at the first stage
// that fails, so a build can depend on the result; a wrong argument count gives 2.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spritepack ASSET_ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    std::vector<host::SpritePack::Source> sources = host::gl::SpriteFiles::List(root);
    std::vector<host::SpritePack::Image> images = host::gl::SpriteFiles::Decode(root, sources);
    // One undecodable sprite fails the whole run: 197 images from 200 sources reports 3 of 200.
    if (images.size() != sources.size()) {
        std::fprintf(stderr, "spritepack: %zu of %zu sprites do not decode\n", sources.size() - images.size(),
                     sources.size());
        return 1;
    }
    std::vector<std::string> tooBig;
    // Both lists are moved from here, so later code must take its counts from pack.
    host::SpritePack pack = host::SpritePack::Pack(std::move(images), std::move(sources), &tooBig);
    for (const std::string &path : tooBig) {
        std::fprintf(stderr, "spritepack: too big for a page: %s\n", path.c_str());
    }
    std::string out = host::gl::SpriteFiles::PackFile(root);
    // The short circuit means one oversized sprite skips Write altogether, after every such path
    // has been printed.
    if (!tooBig.empty() || !pack.Write(out)) {
        std::fprintf(stderr, "spritepack: %s not written\n", out.c_str());
        return 1;
    }
    size_t pixels = 0;
    for (const auto &page : pack.pages) {
        // Widened before multiplying; this is the page area at full size, leaving out the other
        // levels.
        pixels += static_cast<size_t>(page.width) * page.height;
        std::printf("spritepack: page %d x %d, %zu levels\n", page.width, page.height, page.levels.size());
    }
    std::printf("spritepack: %zu sprites on %zu pages (%zu pixels) -> %s\n", pack.sprites.size(),
                pack.pages.size(), pixels, out.c_str());
    return 0;
}
