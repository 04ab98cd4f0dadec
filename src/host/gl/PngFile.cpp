#include "host/gl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace host {

bool ReadPng(const std::string &path, int &width, int &height, std::vector<unsigned char> &rgba) {
    SDL_Surface *loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return false;
    }
    SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        return false;
    }
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba.data() + static_cast<size_t>(row) * width * 4,
                    static_cast<unsigned char *>(s->pixels) + static_cast<size_t>(row) * s->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(s);
    return true;
}

} // namespace host
