#pragma once
// AtlasPacker: places rectangles on square texture pages in shelves (rows
// as tall as their tallest item), with a gap so filtering never bleeds
// between neighbours. Adding never moves what was placed, so glyphs can be
// added while the game runs.
#include <glm/glm.hpp>
#include <vector>

namespace host {

struct AtlasSlot {
    int page = -1; // -1: does not fit on a page at all
    glm::ivec2 position{0};
};

class AtlasPacker {
public:
    explicit AtlasPacker(int pageSize = 2048, int padding = 2) : m_pageSize(pageSize), m_padding(padding) {}

    AtlasSlot Add(int width, int height);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    int PageSize() const { return m_pageSize; }
    int Padding() const { return m_padding; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool TryPlace(Page &page, int w, int h, glm::ivec2 &at);

    int m_pageSize;
    int m_padding;
    std::vector<Page> m_pages;
};

} // namespace host
