/*
 * Translates between primitive kinds and their template names through one table, read in both
 * directions. A new kind needs a row there and a larger array size.
 */
#include "host/render/MeshRenderer.h"

#include <array>
#include <utility>

namespace host {

namespace {
constexpr std::array<std::pair<std::string_view, PrimitiveKind>, 8> KINDS = {{
    {"Box", PrimitiveKind::Box},
    {"RoundedBox", PrimitiveKind::RoundedBox},
    {"Sphere", PrimitiveKind::Sphere},
    {"Cylinder", PrimitiveKind::Cylinder},
    {"Cone", PrimitiveKind::Cone},
    {"Capsule", PrimitiveKind::Capsule},
    {"Torus", PrimitiveKind::Torus},
    {"Plane", PrimitiveKind::Plane},
}};
} // namespace

// The match is exact, including case; `out` is left untouched when the name is unknown.
bool MeshRenderer::ParseKind(std::string_view name, PrimitiveKind &out) {
    for (const auto &[text, kind] : KINDS) {
        if (text == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

std::string_view MeshRenderer::KindName(PrimitiveKind kind) {
    for (const auto &[text, k] : KINDS) {
        if (k == kind) {
            return text;
        }
    }
    // A kind without a row gives an empty name.
    return {};
}

} // namespace host
