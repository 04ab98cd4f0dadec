#include "host/render/AtlasPacker.h"

namespace host {

bool AtlasPacker::TryPlace(Page &page, int w, int h, glm::ivec2 &at) {
    // The first shelf tall enough with room; shelves much taller than the item are left
    // for taller ones so small glyphs do not waste big rows.
    for (Shelf &shelf : page.shelves) {
        if (h <= shelf.height && h * 2 >= shelf.height && shelf.x + w <= m_pageSize) {
            at = {shelf.x, shelf.y};
            shelf.x += w;
            return true;
        }
    }
    if (page.nextY + h > m_pageSize) {
        return false;
    }
    page.shelves.push_back({page.nextY, h, w});
    at = {0, page.nextY};
    page.nextY += h;
    return true;
}

AtlasSlot AtlasPacker::Add(int width, int height) {
    int w = width + m_padding, h = height + m_padding;
    if (width <= 0 || height <= 0 || w > m_pageSize || h > m_pageSize) {
        return {};
    }
    glm::ivec2 at;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (TryPlace(m_pages[i], w, h, at)) {
            return {static_cast<int>(i), at};
        }
    }
    m_pages.emplace_back();
    TryPlace(m_pages.back(), w, h, at);
    return {static_cast<int>(m_pages.size()) - 1, at};
}

} // namespace host
