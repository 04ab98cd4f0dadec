#pragma once
// SpritePackRead: the build's sprite pack (assets/Atlas/sprites.pack) read, and
// the PNGs it must match listed, on a thread of its own from construction, so
// the work overlaps the window and context creation. Nothing here logs (the
// game's log belongs to the main thread): Take hands over what was found.
#include <future>
#include <string>
#include <vector>

#include "host/render/SpritePack.h"

namespace host::gl {

class SpritePackRead {
public:
    struct Result {
        std::string root;                        // the asset root it was read for
        std::vector<SpritePack::Source> sources; // the PNGs there now
        std::string missingAtlas;                // a warning when there is no Atlas folder
        SpritePack pack;
        std::string error; // why the pack was not read
        bool ok = false;   // the pack was read (it may still not match `sources`)
    };

    explicit SpritePackRead(std::string root);
    ~SpritePackRead();
    SpritePackRead(const SpritePackRead &) = delete;
    SpritePackRead &operator=(const SpritePackRead &) = delete;

    // Waits for the read; once only.
    Result Take();

private:
    std::future<Result> m_result;
};

} // namespace host::gl
