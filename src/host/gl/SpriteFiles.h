#pragma once
// SpriteFiles: the game's sprite PNGs, every file under <assets>/Atlas/, by game
// path ("Atlas/UI/coin_02a"), and their decoding into premultiplied RGBA for
// packing. Used by the renderer at start-up and by the build's sprite packer.
#include <string>
#include <vector>

#include "host/render/SpritePack.h"

namespace host::gl {

class SpriteFiles {
public:
    // Every PNG under `root`/Atlas with its byte size, by path; empty without the folder, and a
    // warning logged (or, off the main thread, put in `warning` for the caller to log).
    static std::vector<SpritePack::Source> List(const std::string &root, std::string *warning = nullptr);
    // Decodes the listed files on a few worker threads; a file that does not decode is logged and left out.
    static std::vector<SpritePack::Image> Decode(const std::string &root,
                                                 const std::vector<SpritePack::Source> &sources);
    // Where the build puts the packed sprites of `root`.
    static std::string PackFile(const std::string &root);
};

} // namespace host::gl
