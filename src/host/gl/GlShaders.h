#pragma once
// The renderer's shader sources, written once for both context kinds: the
// first line (version and precision) is put in front when compiling.
#include <string>

namespace host::gl {

// GLSL constants for the quad shaders, made from the C++ lists of quad modes and fills
// ("const int MODE_Sprite = 1;" ...), so the two can never disagree.
const std::string &QuadConstants();

extern const char *const MESH_VS;
extern const char *const MESH_FS;
extern const char *const STILL_VS;
extern const char *const STILL_FS;
extern const char *const QUAD_VS;
// Quad fragment programs are QUAD_FS_COMMON followed by one of these (with QuadConstants
// in front, and "#define FILLED" for the variants that draw fill amounts).
extern const char *const QUAD_FS_COMMON;
extern const char *const SHAPE_FS;
extern const char *const SPRITE_FS; // sprites, sprite masks and glyphs
extern const char *const FLAT_FS;
extern const char *const BLOB_FS; // blob shadows

} // namespace host::gl
