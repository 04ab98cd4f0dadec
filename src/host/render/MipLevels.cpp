/*
 * Makes the next smaller mip level of an RGBA image by averaging blocks of 2 by 2 pixels, channel
 * by channel.
 */
#include "host/render/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace host {

void HalveRgba(const unsigned char *rgba, int width, int height, std::vector<unsigned char> &out) {
    int w = std::max(1, width / 2);
    int h = std::max(1, height / 2);
    // Resizing may move the storage, so `rgba` must not point into `out`.
    out.resize(static_cast<size_t>(w) * h * 4);
    auto at = [&](int x, int y) { return rgba + (static_cast<size_t>(y) * width + x) * 4; };
    for (int y = 0; y < h; ++y) {
        int y0 = std::min(2 * y, height - 1);
        // The clamps matter for a side of 1, where both samples fall on the same row or column.
        int y1 = std::min(2 * y + 1, height - 1);
        unsigned char *dst = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            int x0 = std::min(2 * x, width - 1);
            int x1 = std::min(2 * x + 1, width - 1);
            const unsigned char *a = at(x0, y0);
            const unsigned char *b = at(x1, y0);
            const unsigned char *c = at(x0, y1);
            const unsigned char *d = at(x1, y1);
            for (int k = 0; k < 4; ++k) {
                // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, not 1.
                dst[x * 4 + k] = static_cast<unsigned char>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
    }
}

} // namespace host
