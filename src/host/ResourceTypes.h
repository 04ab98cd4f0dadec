#pragma once
// What the resource loader hands out: plain, immutable data shared through
// shared_ptr (the cache keeps one reference; "release unused" drops entries
// nobody else holds).
#include <string>

namespace host {

// A text file, such as a reference table.
struct TextAsset {
    std::string name; // file name without folder and extension ("RefFloor")
    std::string text; // without a leading UTF-8 byte-order mark
};

// A sprite: the PNG file the renderer draws, and its natural size in pixels.
struct Sprite {
    std::string name; // file name without extension ("coin_02a")
    std::string path; // game path ("Atlas/UI/coin_02a")
    std::string file; // absolute file path
    int width = 0;
    int height = 0;
};

// A sound clip: the file the audio player opens.
struct SoundClip {
    std::string name;
    std::string path;
    std::string file;
};

} // namespace host
