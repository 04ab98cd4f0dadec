// The sprites packed at build time: pages sized to what they hold with their
// mip levels, the file read back exactly, damaged files refused, and a pack
// told from the PNG files it was made of.
#include "host/render/SpritePack.h"
#include "common/BuiltAssets.h"
#include "host/gl/SpriteFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using host::SpritePack;
namespace fs = std::filesystem;

// Fills all four channels with the same value, so 0 gives a fully clear sprite and any other value
// counts as ink. The size is widened before multiplying so the product isn't computed in int.
SpritePack::Image Solid(const std::string &path, int w, int h, unsigned char value) {
    SpritePack::Image image{path, w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h * 4, value)};
    return image;
}

// The process id keeps test processes running at once out of each other's folders, and anything
// left under the same name is cleared first. Callers delete the folder at their end; a failed
// assertion returns before that and leaves it behind.
fs::path TempDir(const char *name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(SpritePack, PagesFitWhatTheyHoldAndKeepTheirLevelsThroughTheFile) {
    std::vector<SpritePack::Image> images = {
        Solid("Atlas/UI/a", 100, 60, 200), Solid("Atlas/UI/b", 30, 90, 90), Solid("Atlas/UI/c", 2100, 10, 1)};
    std::vector<std::string> tooBig;
    // The second argument lists source files with their byte sizes, and the pack carries it along
    // as given. The 2100-wide image must be reported in tooBig and appear in neither the sprites
    // nor the pages.
    SpritePack pack = SpritePack::Pack(images, {{"Atlas/UI/a", 1}, {"Atlas/UI/b", 2}}, &tooBig);
    EXPECT_EQ(tooBig, std::vector<std::string>{"Atlas/UI/c"});
    ASSERT_EQ(pack.pages.size(), 1u);
    ASSERT_EQ(pack.sprites.size(), 2u);
    const SpritePack::Page &page = pack.pages[0];
    // Tallest first, side by side, then the padding; whole 8-pixel blocks for the three smaller levels.
    EXPECT_EQ(pack.sprites[0].path, "Atlas/UI/b");
    // Eight is two halved three times, so a multiple of 8 stays whole down to the smallest level:
    // 136 goes to 68, 34 and 17.
    EXPECT_EQ(page.width % 8, 0);
    EXPECT_EQ(page.height % 8, 0);
    // The lower bounds prove both sprites fit side by side, the upper ones that the page was
    // trimmed to them instead of keeping a fixed size.
    EXPECT_GE(page.width, 30 + 100 + SpritePack::PADDING);
    EXPECT_LT(page.width, 30 + 100 + 4 * SpritePack::PADDING);
    EXPECT_GE(page.height, 90);
    EXPECT_LT(page.height, 90 + 3 * SpritePack::PADDING);
    ASSERT_EQ(page.levels.size(), 4u);
    for (size_t level = 0; level < page.levels.size(); ++level) {
        EXPECT_EQ(page.levels[level].size(),
                  static_cast<size_t>(page.width >> level) * (page.height >> level) * 4);
    }
    // Added first but only 60 high against 90, so it comes second after packing.
    const SpritePack::Sprite &a = pack.sprites[1];
    // Reads the first channel 5 texels inside the sprite's corner, which ties its recorded
    // position to where its pixels really went.
    EXPECT_EQ(page.levels[0][(static_cast<size_t>(a.y + 5) * page.width + a.x + 5) * 4], 200);

    fs::path dir = TempDir("spritepack");
    std::string file = (dir / "sprites.pack").string();
    ASSERT_TRUE(pack.Write(file));
    SpritePack back;
    std::string error;
    ASSERT_TRUE(back.Read(file, error)) << error;
    EXPECT_EQ(back.sources, pack.sources);
    ASSERT_EQ(back.sprites.size(), 2u);
    EXPECT_EQ(back.sprites[1].x, a.x);
    EXPECT_EQ(back.sprites[1].height, a.height);
    ASSERT_EQ(back.pages.size(), 1u);
    EXPECT_EQ(back.pages[0].levels, page.levels);
    fs::remove_all(dir);
}

TEST(SpritePack, EachSpriteKnowsItsInkedBoxThroughTheFile) {
    // A 40 x 30 sprite inked from (5, 3) to (31, 21) (rows from its top); a texel with colour and
    // no alpha still adds light, so it counts; an all-clear sprite has no box.
    SpritePack::Image margined = Solid("Atlas/UI/margined", 40, 30, 0);
    // Marks one channel of one texel; the 40 is the sprite's row length and must match its width.
    auto set = [&](int x, int y, int channel) {
        margined.rgba[(static_cast<size_t>(y) * 40 + x) * 4 + channel] = 9;
    };
    set(5, 10, 3);
    set(20, 3, 3);
    set(30, 20, 0); // colour, no alpha
    SpritePack pack =
        SpritePack::Pack({margined, Solid("Atlas/UI/clear", 8, 8, 0), Solid("Atlas/UI/full", 6, 4, 7)}, {});
    ASSERT_EQ(pack.sprites.size(), 3u);
    // Looks sprites up by path because packing may reorder them.
    auto find = [](const SpritePack &p, const std::string &path) {
        for (const SpritePack::Sprite &s : p.sprites) {
            if (s.path == path) {
                return s;
            }
        }
        return SpritePack::Sprite{};
    };
    auto box = [](const SpritePack::Sprite &s) {
        return std::vector<int>{s.inkX, s.inkY, s.inkWidth, s.inkHeight};
    };
    // Inked columns 5 to 30 give a width of 26 and rows 3 to 20 a height of 18. If the texel with
    // colour but no alpha were ignored, the box would shrink to 16 x 8.
    EXPECT_EQ(box(find(pack, "Atlas/UI/margined")), (std::vector<int>{5, 3, 26, 18}));
    EXPECT_EQ(box(find(pack, "Atlas/UI/clear")), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(box(find(pack, "Atlas/UI/full")), (std::vector<int>{0, 0, 6, 4}));

    fs::path dir = TempDir("spritepack-ink");
    std::string file = (dir / "sprites.pack").string();
    ASSERT_TRUE(pack.Write(file));
    SpritePack back;
    std::string error;
    ASSERT_TRUE(back.Read(file, error)) << error;
    EXPECT_EQ(box(find(back, "Atlas/UI/margined")), (std::vector<int>{5, 3, 26, 18}));
    EXPECT_EQ(box(find(back, "Atlas/UI/full")), (std::vector<int>{0, 0, 6, 4}));
    fs::remove_all(dir);
}

TEST(SpritePack, DamagedOrMissingFilesAreRefusedWithTheReason) {
    fs::path dir = TempDir("spritepack-bad");
    SpritePack pack = SpritePack::Pack({Solid("Atlas/UI/a", 16, 16, 7)}, {{"Atlas/UI/a", 3}});
    std::string good = (dir / "good.pack").string();
    ASSERT_TRUE(pack.Write(good));
    std::string bytes;
    {
        // The inner scope closes the file once its bytes are read; the damaged variants below are
        // all cut from this good copy.
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char *name;
        std::string content; // empty: no file at all
        const char *reason;
    };
    // The huge count overwrites bytes 8 to 11, which read as a little-endian number give
    // 2147483647, with the rest of the file unchanged. Its length is passed explicitly because the
    // bytes are raw data, not text.
    const Case cases[] = {
        {"missing", "", "no sprite pack"},
        {"not a pack", "PNG....", "not a sprite pack"},
        {"truncated", bytes.substr(0, bytes.size() - 100), "damaged sprite pack"},
        {"trailing bytes", bytes + "xx", "damaged sprite pack"},
        {"huge count", bytes.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4) + bytes.substr(12),
         "damaged sprite pack"},
    };
    for (const Case &c : cases) {
        std::string file = (dir / (std::string(c.name) + ".pack")).string();
        if (!c.content.empty()) {
            // The temporary stream closes at the end of this statement, so the content is on disk
            // before Read opens it.
            std::ofstream(file, std::ios::binary) << c.content;
        }
        // Starts from a filled pack, so a read that cleared or half filled it before failing would
        // show in the sprite count.
        SpritePack read = pack;
        std::string error;
        EXPECT_FALSE(read.Read(file, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(read.sprites.size(), 1u) << c.name << ": a refused file leaves the pack as it was";
    }
    fs::remove_all(dir);
}

TEST(SpritePack, APackIsToldFromTheFilesItWasMadeOf) {
    fs::path root = TempDir("spritepack-files");
    fs::create_directories(root / "Atlas" / "UI");
    fs::path coin = testkit::BuiltAssets() / "Atlas" / "UI" / "coin_02a.png";
    // The file named b is copied before a, yet a is expected first: the listing goes by name.
    // Paths are relative to the root and lose their extension, and the text file is passed over.
    fs::copy_file(coin, root / "Atlas" / "UI" / "b.png");
    fs::copy_file(coin, root / "Atlas" / "UI" / "a.png");
    std::ofstream(root / "Atlas" / "UI" / "notes.txt") << "not a sprite";
    std::vector<SpritePack::Source> sources = host::gl::SpriteFiles::List(root.string());
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].path, "Atlas/UI/a");
    EXPECT_EQ(sources[0].bytes, fs::file_size(coin));
    std::vector<SpritePack::Image> images = host::gl::SpriteFiles::Decode(root.string(), sources);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_GT(images[0].width, 0);
    // A sprite redrawn (another size) or added makes the listing differ from the pack's.
    std::ofstream(root / "Atlas" / "UI" / "a.png", std::ios::app) << "x";
    // The one appended byte changes only the size of a, and that is enough for the lists to differ
    // without decoding any image.
    EXPECT_FALSE(host::gl::SpriteFiles::List(root.string()) == sources);
    fs::remove_all(root);
}
