#pragma once
// SpritePack: the sprites packed onto texture pages, ready to upload: each
// page sized to what it holds, with its mip levels (as many as the padding
// between sprites keeps clean). The build packs the game's sprites once
// (tools/spritepack writes assets/Atlas/sprites.pack); the renderer loads that
// file with one upload per page, or packs at start-up when it is missing or
// does not match the PNG files (same code, same result).
//
// File: "SYPACK2\n", then little-endian uint32 counts and sizes: the source
// files (path, byte size), the sprites (path, page, x, y, width, height, then
// the inked box's x, y, width, height within it), the pages (width, height,
// levels, then every level's RGBA rows top-down).
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class SpritePack {
public:
    // A decoded sprite: premultiplied RGBA, rows top-down.
    struct Image {
        std::string path; // game path without extension ("Atlas/UI/coin_02a")
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    // A PNG the pack was made from: game path and byte size, to tell a stale pack.
    struct Source {
        std::string path;
        uint64_t bytes = 0;
        bool operator==(const Source &o) const { return path == o.path && bytes == o.bytes; }
    };
    struct Sprite {
        std::string path;
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0; // pixels on the page, from its top-left
        // The box of its texels that are not all zero, from its own top-left (empty when none is):
        // outside it a quad draws nothing, so quads need not cover it (see QuadRuns).
        int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    };
    struct Page {
        int width = 0, height = 0;
        std::vector<std::vector<unsigned char>> levels; // level 0 first
    };

    static constexpr int MAX_PAGE = 2048; // what every OpenGL ES 3.0 device can hold
    static constexpr int PADDING = 8;     // pixels between sprites: clean for levels 1..3

    // Packs `images` (tallest first, then by path, so the result never depends on the order given).
    // Sprites bigger than a page are left out and named in `tooBig`.
    static SpritePack Pack(std::vector<Image> images, std::vector<Source> sources,
                           std::vector<std::string> *tooBig = nullptr);
    bool Write(const std::string &file) const;
    // False, with the reason, when the file is missing, truncated or not a pack.
    bool Read(const std::string &file, std::string &error);

    std::vector<Source> sources;
    std::vector<Sprite> sprites;
    std::vector<Page> pages;

private:
    // Null when `data` was read into this pack; else why not.
    const char *ReadMapped(const unsigned char *data, size_t size);
};

} // namespace host
