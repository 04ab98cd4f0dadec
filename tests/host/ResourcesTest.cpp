/*
 * Loads texts, sprites, sounds and templates from a temporary assets folder and checks path
 * refusal, naming and caching. Each test writes small files through TempAssets and asks the shared
 * Resources object for them by a path without extension. Refused paths and missing files both come
 * back as null, but only the refused ones log an error.
 */
#include "TemplateTestSupport.h"

#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace host;
using namespace testsupport;

namespace {
// A minimal PNG header: signature and IHDR with the given size.
std::string PngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, which would otherwise end the string at once. The
    // first four bytes are the chunk's data length, 13.
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {w, h}) {
        // PNG stores sizes with the highest byte first: 64 becomes 0, 0, 0, 64.
        s += static_cast<char>(v >> 24);
        s += static_cast<char>(v >> 16);
        s += static_cast<char>(v >> 8);
        s += static_cast<char>(v);
    }
    // Five one-byte fields fill the 13 data bytes after the two four-byte sizes. No checksum or
    // pixels follow, so a sprite must load from the header alone.
    return s + std::string(5, '\0');
}
} // namespace

TEST(Resources, PathGuardRefusesPathsLeavingTheAssets) {
    TempAssets assets;
    assets.Write("refdata/RefFloor.txt", "id\n");
    // A ".." segment is refused even where the path would end up inside the folder, as in
    // "a/../b". Backslashes, a drive prefix and an empty path are refused as well.
    const char *refused[] = {"../refdata/RefFloor",
                             "refdata/../../etc/passwd",
                             "/etc/passwd",
                             "..",
                             "refdata\\RefFloor",
                             "",
                             "C:/x",
                             "a/../b"};
    for (const char *path : refused) {
        // A new capture for each path makes the count exact: LoadText logs one error and
        // IsSafePath adds none.
        LogCapture log;
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
        EXPECT_EQ(Resources::Get().LoadText(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        EXPECT_TRUE(log.Contains("not a path inside the assets folder")) << path;
    }
    // Dots are fine inside a longer name; only a segment that is exactly ".." leads upwards.
    for (const char *path : {"refdata/RefFloor", "Atlas/UI/coin_02a", "a..b/c", "..x"}) {
        EXPECT_TRUE(Resources::IsSafePath(path)) << path;
    }
}

TEST(Resources, LoadsEachKindByGamePath) {
    TempAssets assets;
    assets.Write("refdata/RefFloor.txt", "FloorID\tName\n1\tA\n");
    assets.Write("Atlas/UI/coin_02a.png", PngHeader(64, 32));
    // Just the first four bytes of an Ogg file, so loading a clip must not depend on decoding it.
    assets.Write("Sound/bgm.ogg", "OggS");
    auto text = Resources::Get().LoadText("refdata/RefFloor");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "FloorID\tName\n1\tA\n");
    auto sprite = Resources::Get().LoadSprite("Atlas/UI/coin_02a");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "coin_02a");
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 32);
    EXPECT_EQ(sprite->file, (assets.dir / "Atlas/UI/coin_02a.png").string());
    auto clip = Resources::Get().LoadSound("Sound/bgm");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "bgm");
    // Starts after the successful loads, so it covers just the missing files, which must stay
    // silent.
    LogCapture log;
    EXPECT_EQ(Resources::Get().LoadSprite("Atlas/UI/missing"), nullptr);
    EXPECT_EQ(Resources::Get().LoadSound("Sound/none"), nullptr);
    EXPECT_EQ(Resources::Get().LoadText("refdata/None"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Resources, CachesAndReleasesUnused) {
    TempAssets assets;
    assets.Write("refdata/A.txt", "a");
    assets.Write("refdata/B.txt", "b");
    assets.Write("Prefab/M.json", "{}");
    auto a = Resources::Get().LoadText("refdata/A");
    EXPECT_EQ(Resources::Get().LoadText("refdata/A"), a); // same object from the cache
    // The result is dropped, which leaves the cache as B's only owner, while a and m keep their
    // entries in use.
    Resources::Get().LoadText("refdata/B");
    auto m = Resources::Get().LoadTemplate("Prefab/M");
    EXPECT_EQ(Resources::Get().CachedCount(), 3);
    EXPECT_EQ(Resources::Get().ReleaseUnused(), 1); // only B was held by the cache alone
    EXPECT_EQ(Resources::Get().CachedCount(), 2);
    a.reset();
    m.reset();
    EXPECT_EQ(Resources::Get().ReleaseUnused(), 2);
    EXPECT_EQ(Resources::Get().CachedCount(), 0);
    // A released entry loads again.
    EXPECT_NE(Resources::Get().LoadText("refdata/B"), nullptr);
}
