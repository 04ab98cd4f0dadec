/*
 * Keeps a small file holding the caller's key beside Mesa's cache folders. The constructor works
 * out the path once from the environment; Present compares the file with the key, and Write
 * replaces the file through a temporary one. An empty path means there is no known cache, and then
 * Present is false and Write leaves the disk alone.
 */
#include "host/gl/ShaderCacheStamp.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace host::gl {

namespace {

// Only these exact spellings count as on; "TRUE" or "on" reads as off.
bool On(const char *name) {
    const char *v = std::getenv(name);
    return v && (std::strcmp(v, "true") == 0 || std::strcmp(v, "1") == 0 || std::strcmp(v, "yes") == 0);
}

std::string Env(const char *name) {
    const char *v = std::getenv(name);
    return v && *v ? v : "";
}

// The folder Mesa makes its "mesa_shader_cache" folder in, as Mesa picks it; empty when off.
std::string CacheRoot() {
    if (On("MESA_SHADER_CACHE_DISABLE") || On("MESA_GLSL_CACHE_DISABLE")) {
        return {};
    }
    for (const char *name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XDG_CACHE_HOME"}) {
        // The first non-empty variable wins; one that is set but empty is skipped like an unset
        // one.
        if (std::string dir = Env(name); !dir.empty()) {
            return dir;
        }
    }
    std::string home = Env("HOME");
    return home.empty() ? "" : home + "/.cache";
}

} // namespace

ShaderCacheStamp::ShaderCacheStamp(std::string key) : m_key(std::move(key)) {
    std::string root = CacheRoot();
    if (!root.empty()) {
        m_path = root + "/stackyard-first-frame-shaders";
    }
}

bool ShaderCacheStamp::Present() const {
    if (m_path.empty()) {
        return false;
    }
    std::ifstream in(m_path, std::ios::binary);
    // A file that does not open reads as empty text, which cannot match a non-empty key.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text == m_key;
}

void ShaderCacheStamp::Write() const {
    // Only beside a cache folder Mesa made (one of its layouts): a stamp where no cache is would be wrong.
    std::error_code error;
    std::filesystem::path root = std::filesystem::path(m_path).parent_path();
    bool cache = false;
    for (const char *folder : {"mesa_shader_cache", "mesa_shader_cache_sf", "mesa_shader_cache_db"}) {
        cache = cache || std::filesystem::is_directory(root / folder, error);
    }
    if (m_path.empty() || !cache) {
        return;
    }
    std::string temporary = m_path + ".new";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << m_key;
        if (!out) {
            return;
        }
    }
    // Renaming swaps the stamp in whole; a failure only fills the ignored error code.
    std::filesystem::rename(temporary, m_path, error);
}

} // namespace host::gl
