/*
 * Loads an image file into tightly packed RGBA bytes, four per pixel, top row first.
 */
#include "host/gl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace host {

bool TakeSurfaceRgba(SDL_Surface *surface, int &width, int &height, std::vector<unsigned char> &rgba) {
    if (!surface) {
        return false;
    }
    SDL_Surface *s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The caller's surface is freed whether or not the conversion worked, so it must not be used
    // afterwards.
    SDL_FreeSurface(surface);
    if (!s) {
        return false;
    }
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Copied row by row since pitch may exceed the pixels' bytes: 3 pixels need 12, whatever
    // padding follows.
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba.data() + static_cast<size_t>(row) * width * 4,
                    static_cast<unsigned char *>(s->pixels) + static_cast<size_t>(row) * s->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(s);
    return true;
}

bool ReadPng(const std::string &path, int &width, int &height, std::vector<unsigned char> &rgba) {
    return TakeSurfaceRgba(IMG_Load(path.c_str()), width, height, rgba);
}

} // namespace host
