// The stamp that lets a start skip the shader warm-up: where it goes (Mesa's
// own choice of cache folder), that it needs Mesa's folder there, and that
// only the same key matches.
#include "host/gl/ShaderCacheStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace {

using host::gl::ShaderCacheStamp;

// Sets the variables the cache folder depends on for one test, and puts them back after.
class CacheEnvironment {
public:
    // Starts each test with none of the listed variables set, whatever the caller's shell exports.
    // Values are saved in NAMES order, so m_saved[i] belongs to NAMES[i].
    CacheEnvironment() {
        for (const char *name : NAMES) {
            // The text is copied before unsetenv, since getenv's pointer may not stay valid once
            // the environment changes; null becomes nullopt, which keeps "unset" apart from "set
            // but empty".
            const char *v = std::getenv(name);
            m_saved.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~CacheEnvironment() {
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            if (m_saved[i]) {
                setenv(NAMES[i], m_saved[i]->c_str(), 1);
            } else {
                // A variable that was unset at the start is removed again, so a value given
                // through Set does not leak into later tests.
                unsetenv(NAMES[i]);
            }
        }
    }
    // Only names listed in NAMES are put back by the destructor; add a new variable there before
    // setting it here.
    void Set(const char *name, const std::string &value) { setenv(name, value.c_str(), 1); }

private:
    static constexpr const char *NAMES[] = {
        "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR",
        "MESA_GLSL_CACHE_DIR",       "XDG_CACHE_HOME",          "HOME"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST(ShaderCacheStamp, SwitchedOffCacheHasNoStamp) {
    for (const char *name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        for (const char *value : {"true", "1", "yes"}) {
            CacheEnvironment env;
            testkit::TempDir dir("stamp");
            // A usable folder is named as well, so CacheOff must come from the switch and not from
            // a missing location.
            env.Set("MESA_SHADER_CACHE_DIR", dir.path);
            env.Set(name, value);
            ShaderCacheStamp stamp("key");
            EXPECT_TRUE(stamp.CacheOff()) << name << "=" << value;
            EXPECT_FALSE(stamp.Present());
        }
    }
}

TEST(ShaderCacheStamp, GoesWhereMesaKeepsItsCache) {
    testkit::TempDir dir("stamp");
    struct Case {
        const char *variable;
        // The two differ only for HOME: a value of <dir>/home gives the folder <dir>/home/.cache.
        std::string value, folder; // where Mesa makes "mesa_shader_cache"
    };
    const Case cases[] = {{"MESA_SHADER_CACHE_DIR", dir.File("mesa"), dir.File("mesa")},
                          {"MESA_GLSL_CACHE_DIR", dir.File("glsl"), dir.File("glsl")},
                          {"XDG_CACHE_HOME", dir.File("xdg"), dir.File("xdg")},
                          {"HOME", dir.File("home"), dir.File("home") + "/.cache"}};
    for (const Case &c : cases) {
        // A fresh environment per case leaves one variable set at a time; the shared temp
        // directory is harmless because each case has its own subfolder.
        CacheEnvironment env;
        env.Set(c.variable, c.value);
        ShaderCacheStamp stamp("llvmpipe\nshaders 1\n");
        ASSERT_FALSE(stamp.CacheOff()) << c.variable;
        stamp.Write(); // no cache folder of Mesa's there yet: nothing written
        EXPECT_FALSE(stamp.Present()) << c.variable;
        std::filesystem::create_directories(c.folder + "/mesa_shader_cache");
        // The same object tries again, so Write has to look for Mesa's folder at each call rather
        // than once at construction.
        stamp.Write();
        EXPECT_TRUE(stamp.Present()) << c.variable;
        EXPECT_TRUE(std::filesystem::exists(c.folder + "/stackyard-first-frame-shaders")) << c.variable;
        // Same folder and stamp file, with a key differing in one digit: the file's existence
        // alone must not count as a match.
        EXPECT_FALSE(ShaderCacheStamp("llvmpipe\nshaders 2\n").Present()) << c.variable;
    }
}

TEST(ShaderCacheStamp, NewKeyReplacesTheOld) {
    CacheEnvironment env;
    testkit::TempDir dir("stamp");
    env.Set("MESA_SHADER_CACHE_DIR", dir.path);
    // The folder name with the _db ending must be accepted as Mesa's cache too.
    std::filesystem::create_directories(dir.File("mesa_shader_cache_db"));
    // Both objects exist before either writes, so Present must compare with what is stored at the
    // time of the call; the second Write leaves "driver 2" and the first key stops matching.
    ShaderCacheStamp old("driver 1"), now("driver 2");
    old.Write();
    now.Write();
    EXPECT_TRUE(now.Present());
    EXPECT_FALSE(old.Present());
}

} // namespace
