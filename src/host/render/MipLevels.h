#pragma once
// MipLevels: the next smaller mip level of an RGBA image, built on the CPU (a
// 2x2 box filter, rounded to nearest), so atlas pages assembled in memory can
// be uploaded with their whole mip chain in one go.
#include <vector>

namespace host {

// Halves a tightly packed RGBA image (odd sizes keep their last row or column);
// `out` becomes max(1, width / 2) x max(1, height / 2).
void HalveRgba(const unsigned char *rgba, int width, int height, std::vector<unsigned char> &out);

} // namespace host
