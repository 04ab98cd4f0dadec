/*
 * Packs sprite images onto texture pages with their mip levels, and stores such a pack as one
 * binary file. Pack places the images, measures their ink, sizes the pages, copies the texels and
 * then halves each page down. Write and ReadMapped go through the same fields in the same order
 * with no tags between them, so a change to one needs the same change in the other. Read maps the
 * file and leaves the parsing to ReadMapped.
 */
#include "host/render/SpritePack.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/render/AtlasPacker.h"
#include "host/render/MipLevels.h"

namespace host {

namespace {

// The array has a closing zero that the file does not hold, hence sizeof(MAGIC) - 1, which is 8
// bytes, wherever it is used.
constexpr char MAGIC[] = "SYPACK2\n";
constexpr int LEVELS = 4;                // level 3 is 1/8: PADDING pixels still part sprites there
constexpr uint32_t MAX_COUNT = 1u << 20; // more of anything than a sane pack has

// For v of zero or more: the division drops the remainder, so 21 in steps of 8 gives 28 / 8 * 8 =
// 24, and 24 stays 24.
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }

// The box of an image's texels with any channel set (premultiplied: a clear texel is all zero, and
// one with colour but no alpha still adds light), from its top-left; all zero when there is none.
void FindInk(const SpritePack::Image &image, SpritePack::Sprite &s) {
    // The box starts inside out, so the first inked texel sets all four sides. If x1 is still -1
    // at the end there was no ink, and the sprite keeps its zero box.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    const unsigned char *texels = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        const unsigned char *row = texels + static_cast<size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            if (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
    }
    if (x1 >= 0) {
        s.inkX = x0;
        s.inkY = y0;
        // Both ends are inked columns, so ink from column 3 to column 7 is 5 wide.
        s.inkWidth = x1 - x0 + 1;
        s.inkHeight = y1 - y0 + 1;
    }
}

// Splits numbers into bytes by shifting, so the file is little-endian on any machine. Nothing here
// reports a failed write; the stream remembers it until Write checks at the end.
class Writer {
public:
    explicit Writer(std::ofstream &out) : m_out(out) {}
    void U32(uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        m_out.write(reinterpret_cast<const char *>(b), 4);
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    void Text(const std::string &s) {
        // The length goes first and no terminator follows, which is how Reader::Text finds the
        // end.
        U32(static_cast<uint32_t>(s.size()));
        m_out.write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    void Bytes(const std::vector<unsigned char> &b) {
        m_out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }

private:
    std::ofstream &m_out;
};

// Reads from the file's bytes mapped into memory: no buffer to fill first, one copy per level.
class Reader {
public:
    Reader(const unsigned char *data, size_t size) : m_data(data), m_size(size) {}
    bool U32(uint32_t &v) {
        // Each read checks the bytes left before it touches them, and moves m_at only when they
        // are there.
        if (m_at + 4 > m_size) {
            return false;
        }
        const unsigned char *b = m_data + m_at;
        // The top byte is widened to unsigned first: as a plain int, a value of 128 or more would
        // be shifted into the sign bit.
        v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        m_at += 4;
        return true;
    }
    bool U64(uint64_t &v) {
        uint32_t lo = 0, hi = 0;
        bool ok = U32(lo) && U32(hi);
        v = lo | (static_cast<uint64_t>(hi) << 32);
        return ok;
    }
    // The limit is checked before the cast, so the result lies in 0..max and is never negative.
    // ReadMapped relies on this when it adds positions and sizes and when it indexes pages.
    bool Int(int &v, uint32_t max) {
        uint32_t u = 0;
        if (!U32(u) || u > max) {
            return false;
        }
        v = static_cast<int>(u);
        return true;
    }
    bool Text(std::string &s) {
        uint32_t n = 0;
        if (!U32(n) || n > 4096 || m_at + n > m_size) {
            return false;
        }
        s.assign(reinterpret_cast<const char *>(m_data + m_at), n);
        m_at += n;
        return true;
    }
    bool Bytes(std::vector<unsigned char> &b, size_t n) {
        if (m_at + n > m_size) {
            return false;
        }
        b.assign(m_data + m_at, m_data + m_at + n);
        m_at += n;
        return true;
    }
    bool AtEnd() const { return m_at == m_size; }

private:
    const unsigned char *m_data;
    size_t m_size;
    // Starts behind the magic, so the caller must have checked that the data is at least that
    // long.
    size_t m_at = sizeof(MAGIC) - 1;
};

} // namespace

// The images are taken by value because they are sorted here. After the sort the vector must stay
// as it is, since placed holds pointers into it. An image that gets no slot enters neither placed
// nor pack.sprites, so the same index means the same sprite in both when the texels are copied.
SpritePack SpritePack::Pack(std::vector<Image> images, std::vector<Source> sources,
                            std::vector<std::string> *tooBig) {
    // Tallest first packs shelves tightly.
    std::sort(images.begin(), images.end(), [](const Image &a, const Image &b) {
        return a.height != b.height ? a.height > b.height : a.path < b.path;
    });
    SpritePack pack;
    pack.sources = std::move(sources);
    AtlasPacker packer(MAX_PAGE, PADDING);
    std::vector<const Image *> placed;
    for (const Image &image : images) {
        AtlasSlot slot = packer.Add(image.width, image.height);
        if (slot.page < 0) {
            if (tooBig) {
                tooBig->push_back(image.path);
            }
            continue;
        }
        pack.sprites.push_back(
            {image.path, slot.page, slot.position.x, slot.position.y, image.width, image.height});
        FindInk(image, pack.sprites.back());
        placed.push_back(&image);
    }
    // Each page as big as what it holds (and the padding after it), in whole level-3 blocks.
    pack.pages.resize(static_cast<size_t>(packer.PageCount()));
    for (const Sprite &s : pack.sprites) {
        Page &page = pack.pages[static_cast<size_t>(s.page)];
        // A sprite at x 100, 50 wide, needs 100 + 50 + 8 = 158 pixels, rounded up to 160, which
        // halves evenly to 80, 40 and 20. The cap holds for a sprite that ends at the page's edge,
        // where no padding fits.
        page.width =
            std::max(page.width, std::min(MAX_PAGE, RoundUp(s.x + s.width + PADDING, 1 << (LEVELS - 1))));
        page.height =
            std::max(page.height, std::min(MAX_PAGE, RoundUp(s.y + s.height + PADDING, 1 << (LEVELS - 1))));
    }
    for (Page &page : pack.pages) {
        page.levels.resize(1);
        // Zero is a clear texel in premultiplied RGBA, so whatever no sprite covers, padding
        // included, stays transparent.
        page.levels[0].assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    }
    for (size_t i = 0; i < pack.sprites.size(); ++i) {
        const Sprite &s = pack.sprites[i];
        Page &page = pack.pages[static_cast<size_t>(s.page)];
        size_t row = static_cast<size_t>(s.width) * 4;
        for (int y = 0; y < s.height; ++y) {
            // Rows are copied one by one because page and sprite differ in width. On a page 160
            // wide, a sprite at (8, 2) starts at byte (2 * 160 + 8) * 4 = 1312.
            std::memcpy(page.levels[0].data() + (static_cast<size_t>(s.y + y) * page.width + s.x) * 4,
                        placed[i]->rgba.data() + y * row, row);
        }
    }
    for (Page &page : pack.pages) {
        int w = page.width, h = page.height;
        // Each level is made from the one before it. Sides halve rounding down, but not below 1;
        // ReadMapped repeats this rule to know each level's byte count, as the file stores only
        // the page's size.
        for (int level = 1; level < LEVELS && (w > 1 || h > 1); ++level) {
            std::vector<unsigned char> smaller;
            HalveRgba(page.levels.back().data(), w, h, smaller);
            page.levels.push_back(std::move(smaller));
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    return pack;
}

bool SpritePack::Write(const std::string &file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(MAGIC, sizeof(MAGIC) - 1);
    Writer w(out);
    w.U32(static_cast<uint32_t>(sources.size()));
    for (const Source &s : sources) {
        w.Text(s.path);
        w.U64(s.bytes);
    }
    w.U32(static_cast<uint32_t>(sprites.size()));
    for (const Sprite &s : sprites) {
        w.Text(s.path);
        for (int v : {s.page, s.x, s.y, s.width, s.height, s.inkX, s.inkY, s.inkWidth, s.inkHeight}) {
            w.U32(static_cast<uint32_t>(v));
        }
    }
    w.U32(static_cast<uint32_t>(pages.size()));
    for (const Page &p : pages) {
        w.U32(static_cast<uint32_t>(p.width));
        w.U32(static_cast<uint32_t>(p.height));
        w.U32(static_cast<uint32_t>(p.levels.size()));
        for (const auto &level : p.levels) {
            w.Bytes(level);
        }
    }
    // Flushing brings out errors still hidden in the buffer, and a stream that failed earlier
    // stays failed, so this one result covers all the writes above.
    return static_cast<bool>(out.flush());
}

bool SpritePack::Read(const std::string &file, std::string &error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        error = "no sprite pack " + file;
        return false;
    }
    auto size = static_cast<size_t>(info.st_size);
    // An empty file cannot be mapped, so it takes the same way out as a failed mapping. The
    // mapping outlives the descriptor, which can be closed at once.
    void *mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED) {
        error = "not a sprite pack: " + file;
        return false;
    }
    // Everything is copied out of the mapping into the pack's own strings and vectors, so it can
    // be unmapped right after.
    const char *reason = ReadMapped(static_cast<const unsigned char *>(mapped), size);
    ::munmap(mapped, size);
    if (reason) {
        error = reason + file;
    }
    return reason == nullptr;
}

const char *SpritePack::ReadMapped(const unsigned char *data, size_t size) {
    // The size comes first, so a file shorter than the magic is not read past its end.
    if (size < sizeof(MAGIC) - 1 || std::memcmp(data, MAGIC, sizeof(MAGIC) - 1) != 0) {
        return "not a sprite pack: ";
    }
    Reader r(data, size);
    SpritePack pack;
    uint32_t n = 0;
    // From here on ok carries the first failure along: it ends the running loop and keeps the
    // later ones from starting, so a count that failed its check is not used.
    bool ok = r.U32(n) && n <= MAX_COUNT;
    for (uint32_t i = 0; ok && i < n; ++i) {
        Source s;
        ok = r.Text(s.path) && r.U64(s.bytes);
        pack.sources.push_back(std::move(s));
    }
    ok = ok && r.U32(n) && n <= MAX_COUNT;
    for (uint32_t i = 0; ok && i < n; ++i) {
        Sprite s;
        ok = r.Text(s.path) && r.Int(s.page, MAX_COUNT) && r.Int(s.x, MAX_PAGE) && r.Int(s.y, MAX_PAGE) &&
             r.Int(s.width, MAX_PAGE) && r.Int(s.height, MAX_PAGE) && r.Int(s.inkX, MAX_PAGE) &&
             r.Int(s.inkY, MAX_PAGE) && r.Int(s.inkWidth, MAX_PAGE) && r.Int(s.inkHeight, MAX_PAGE);
        pack.sprites.push_back(std::move(s));
    }
    ok = ok && r.U32(n) && n <= 64;
    for (uint32_t i = 0; ok && i < n; ++i) {
        Page p;
        int levels = 0;
        ok = r.Int(p.width, MAX_PAGE) && r.Int(p.height, MAX_PAGE) && r.Int(levels, 16) && levels >= 1;
        int w = p.width, h = p.height;
        for (int level = 0; ok && level < levels; ++level) {
            p.levels.emplace_back();
            // The size is bounded by MAX_PAGE, at most 2048 * 2048 * 4 bytes for a level, and
            // Bytes compares it with what is left before it allocates.
            ok = r.Bytes(p.levels.back(), static_cast<size_t>(w) * h * 4);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        pack.pages.push_back(std::move(p));
    }
    // Checked only now because the sprites stand before the pages in the file. The page number is
    // tested first, as the conditions after it index with it.
    for (const Sprite &s : pack.sprites) {
        ok = ok && s.page < static_cast<int>(pack.pages.size()) &&
             s.x + s.width <= pack.pages[static_cast<size_t>(s.page)].width &&
             s.y + s.height <= pack.pages[static_cast<size_t>(s.page)].height &&
             s.inkX + s.inkWidth <= s.width && s.inkY + s.inkHeight <= s.height;
    }
    // Bytes left over count as damage too. The pack is moved into this one only after this test,
    // so a failed read leaves the old contents untouched.
    if (!ok || !r.AtEnd()) {
        return "damaged sprite pack: ";
    }
    *this = std::move(pack);
    return nullptr;
}

} // namespace host
