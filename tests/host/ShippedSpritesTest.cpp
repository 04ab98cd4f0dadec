// The sprites the game asks for by name are shipped, rendered from their SVG sources at the size
// each source declares, as RGBA PNGs beside the executable.
#include "host/AssetRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PngHeader {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;
};

uint32_t BigEndian32(const unsigned char *p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Reads the signature and the IHDR chunk, which every PNG starts with.
PngHeader ReadPngHeader(const fs::path &file) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char bytes[26] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char *>(bytes), sizeof bytes))
        return {};
    if (!std::equal(SIGNATURE, SIGNATURE + 8, bytes) || std::string(bytes + 12, bytes + 16) != "IHDR")
        return {};
    return {true, BigEndian32(bytes + 16), BigEndian32(bytes + 20), bytes[25]};
}

fs::path SpriteDir() { return fs::path(host::AssetRoot()) / "Atlas" / "UI"; }

fs::path RefdataDir() { return fs::path(STACKYARD_SOURCE_DIR) / "assets" / "refdata"; }

std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> cells;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        cells.push_back(line.substr(from, tab - from));
    cells.push_back(line.substr(from));
    for (auto &cell : cells)
        if (!cell.empty() && cell.back() == '\r')
            cell.pop_back();
    return cells;
}

// The cells of one named column of a table: line 1 is a comment, line 2 the column names, then rows.
std::vector<std::string> ColumnCells(const fs::path &table, const std::string &column) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    if (!std::getline(in, line))
        return {};
    const std::vector<std::string> names = SplitTabs(line);
    const auto at = std::find(names.begin(), names.end(), column);
    if (at == names.end())
        return {};
    const size_t index = size_t(at - names.begin());
    std::vector<std::string> cells;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const std::vector<std::string> row = SplitTabs(line);
        cells.push_back(index < row.size() ? row[index] : std::string());
    }
    return cells;
}

fs::path SourceSpriteDir() { return fs::path(STACKYARD_SOURCE_DIR) / "assets" / "Atlas" / "UI"; }

// The raster width an SVG asks for in its first 200 bytes; 0 when it names none.
uint32_t DeclaredSize(const fs::path &svg) {
    std::ifstream in(svg, std::ios::binary);
    std::string head(200, '\0');
    in.read(head.data(), head.size());
    head.resize(size_t(in.gcount()));
    std::smatch m;
    if (!std::regex_search(head, m, std::regex("size: *([0-9]+)")))
        return 0;
    return uint32_t(std::stoul(m[1]));
}

} // namespace

// Names written into the game code (top bar, bonus and tip windows, prestige medals, fly-in icons).
TEST(ShippedSprites, EveryNameTheCodeAsksForIsShipped) {
    std::vector<std::string> names = {"coin_02a",         "diamond_11", "coin_34", "energy",  "Bonus_5B",
                                      "Upgrade_Treasure", "chest_16",   "tip!03",  "iconNews"};
    for (int i = 1; i <= 10; ++i)
        names.push_back("ranking" + std::to_string(i));
    ASSERT_FALSE(host::AssetRoot().empty());
    for (const auto &name : names) {
        SCOPED_TRACE(name);
        PngHeader png = ReadPngHeader(SpriteDir() / (name + ".png"));
        EXPECT_TRUE(png.valid);
        EXPECT_GT(png.width, 0u);
    }
}

// Every sprite name written as a literal in the game's own code (not the host layer) is shipped:
// names handed to SetSprite or a fly-in effect, compared against an icon string, returned by an
// icon getter, or built as "ranking" + a prestige level (1 to 10). Read from the sources so a name
// added to the code cannot miss its sprite; the fixed list above stays as the floor.
TEST(ShippedSprites, EveryNameTheGameSourcesUseIsShipped) {
    const fs::path src = fs::path(STACKYARD_SOURCE_DIR) / "src";
    const std::regex call("(?:SetSprite|FlyEffect)\\(([^;{}]*)\\)\\s*;");
    const std::regex literal("\"([^\"/\\s]+)\"");
    const std::regex compared("[iI]conStr\\s*==\\s*\"([^\"]+)\"");
    const std::regex returned("return\\s+([^;]*);");
    std::vector<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(src)) {
        const fs::path rel = fs::relative(entry.path(), src);
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp" || *rel.begin() == "host" ||
            *rel.begin() == "app")
            continue; // the host layer and the viewer take sprite names from their callers
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto literalsIn = [&](const std::string &part) {
            for (std::sregex_iterator it(part.begin(), part.end(), literal), end; it != end; ++it)
                if ((*it)[1] != "UI") // the atlas, not a sprite
                    names.push_back((*it)[1]);
        };
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            literalsIn((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), compared), end; it != end; ++it)
            names.push_back((*it)[1]);
        // Icon getters: every literal they return.
        for (size_t at = text.find("::GetIconStr("); at != std::string::npos;
             at = text.find("::GetIconStr(", at + 1)) {
            const size_t open = text.find('{', at);
            int depth = 0;
            size_t close = open;
            for (; close < text.size(); ++close) {
                depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            const std::string body = text.substr(open, close - open);
            for (std::sregex_iterator it(body.begin(), body.end(), returned), end; it != end; ++it)
                literalsIn((*it)[1]);
        }
        if (text.find("\"ranking\" +") != std::string::npos)
            for (int level = 1; level <= 10; ++level)
                names.push_back("ranking" + std::to_string(level));
    }
    EXPECT_GE(names.size(), 6u) << "the scan no longer recognises how the code names sprites";
    for (const auto &name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadPngHeader(SpriteDir() / (name + ".png")).valid);
    }
}

// The chrome the templates use.
TEST(ShippedSprites, ChromeIsShipped) {
    const std::vector<std::string> names = {
        "panel",    "panel_inner", "ribbon",   "btn_blue", "btn_deepblue", "btn_green", "btn_orange",
        "btn_grey", "close",       "lock",     "star",     "star_empty",   "medal",     "badge",
        "check",    "bar_bg",      "bar_fill", "tab_on",   "tab_off",      "point_bg"};
    for (const auto &name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadPngHeader(SpriteDir() / (name + ".png")).valid);
    }
}

// Every icon cell of the shipped tables (CEO, research, boost, guide) names a shipped sprite.
TEST(ShippedSprites, EveryIconTheTablesNameIsShipped) {
    struct Column {
        const char *table;
        const char *column;
    };
    const std::vector<Column> columns = {
        {"ceo", "Icon"}, {"upgrade", "Icon"}, {"boost", "IconStr"}, {"tipguide", "IconStr"}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.table);
        const std::vector<std::string> icons =
            ColumnCells(RefdataDir() / (std::string(c.table) + ".txt"), c.column);
        EXPECT_FALSE(icons.empty());
        for (const auto &icon : icons) {
            SCOPED_TRACE(icon);
            EXPECT_FALSE(icon.empty());
            EXPECT_TRUE(ReadPngHeader(SpriteDir() / (icon + ".png")).valid);
        }
    }
}

// Each source declares its raster size and the build honours it; the PNG is 8-bit RGBA (RGB when
// fully opaque, as the rasteriser writes a backdrop).
TEST(ShippedSprites, EverySourceIsRenderedAtItsDeclaredSize) {
    int count = 0;
    for (const auto &entry : fs::directory_iterator(SourceSpriteDir())) {
        if (entry.path().extension() != ".svg")
            continue;
        ++count;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const uint32_t declared = DeclaredSize(entry.path());
        EXPECT_GT(declared, 0u) << "the SVG names no size in its first 200 bytes";
        PngHeader png = ReadPngHeader(SpriteDir() / (name + ".png"));
        ASSERT_TRUE(png.valid);
        EXPECT_EQ(png.width, declared);
        EXPECT_TRUE(png.colourType == 6 || png.colourType == 2) << "colour type " << png.colourType;
    }
    EXPECT_GE(count, 60);
}

TEST(ShippedSprites, GameIconIsShipped) {
    PngHeader png = ReadPngHeader(fs::path(host::AssetRoot()) / "icon" / "stackyard.png");
    ASSERT_TRUE(png.valid);
    EXPECT_EQ(png.width, png.height);
    EXPECT_GE(png.width, 128u);
}

// Every "sprite" a shipped template (window, UI part, model, particle) names is shipped: a short name
// is a sprite of the "UI" atlas, "Atlas/<atlas>/<name>" a full path.
TEST(ShippedSprites, EverySpriteTheTemplatesNameIsShipped) {
    const fs::path assets = fs::path(STACKYARD_SOURCE_DIR) / "assets";
    const std::regex field("\"sprite\"\\s*:\\s*\"([^\"]*)\"");
    int named = 0;
    for (const auto &entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) {
            const std::string sprite = (*it)[1];
            if (sprite.empty())
                continue; // a plain rectangle
            ++named;
            const fs::path png = sprite.rfind("Atlas/", 0) == 0
                                     ? fs::path(host::AssetRoot()) / (sprite + ".png")
                                     : SpriteDir() / (sprite + ".png");
            EXPECT_TRUE(ReadPngHeader(png).valid)
                << fs::relative(entry.path(), assets).generic_string() << " names " << sprite;
        }
    }
    EXPECT_GT(named, 20);
}
