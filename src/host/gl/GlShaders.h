#pragma once
// The renderer's shader sources, written once for both context kinds: the
// first line (version and precision) is put in front when compiling.
namespace host::gl {

extern const char *const MESH_VS;
extern const char *const MESH_FS;
extern const char *const BLOB_VS;
extern const char *const BLOB_FS;
extern const char *const QUAD_VS;
extern const char *const QUAD_FS;
extern const char *const FLAT_FS;
extern const char *const PICTURE_FS;

} // namespace host::gl
