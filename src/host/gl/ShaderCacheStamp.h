#pragma once
// ShaderCacheStamp: whether Mesa's shader cache already holds what the first
// frame compiles. After a warm-up (GlRenderer's helpers drawing the first
// frame's states) the renderer writes a small stamp naming the driver and the
// shader sources beside Mesa's cache folder; a later start that finds the same
// stamp skips the warm-up, which would then only compete with the start-up
// for the cores. A cleared cache folder (or its parent) takes the stamp with it;
// a new driver or changed shaders do not match it.
#include <string>

namespace host::gl {

class ShaderCacheStamp {
public:
    // `key`: the driver and the shader sources, as they would change the cache's content.
    explicit ShaderCacheStamp(std::string key);

    // Mesa's cache is switched off (by its environment variables) or its folder is not known.
    bool CacheOff() const { return m_path.empty(); }
    // A warm-up for this key is on record.
    bool Present() const;
    // Records the warm-up; a stamp that cannot be written only costs the next start a warm-up.
    void Write() const;

private:
    std::string m_key;
    std::string m_path;
};

} // namespace host::gl
