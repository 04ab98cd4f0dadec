#pragma once
// RGBA bytes (rows top-down, no row padding) from SDL surfaces and PNG files.
#include <string>
#include <vector>

struct SDL_Surface;

namespace host {

// Converts `surface` to RGBA bytes and frees it (also on failure); false when
// the surface is null or cannot be converted.
bool TakeSurfaceRgba(SDL_Surface *surface, int &width, int &height, std::vector<unsigned char> &rgba);
// Reads a PNG (tests use it to check written screenshots).
bool ReadPng(const std::string &path, int &width, int &height, std::vector<unsigned char> &rgba);

} // namespace host
