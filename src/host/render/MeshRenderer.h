#pragma once
// MeshRenderer: draws its object as one primitive model (box, rounded box,
// sphere, cylinder, cone, capsule, torus, plane) in a flat colour.
//
// Dimensions are the full extents in the object's local space, centred on it:
// box and rounded box width x height x depth; sphere, cylinder, cone and
// capsule the diameter in x and z and the height in y (cone tip up); torus the
// outer diameter in x and z and the tube thickness in y; plane x by z facing +Y.
// `radius` is the rounded box's corner radius. Shape kinds whose form does not
// depend on proportions share one unit mesh scaled per object. Models marked
// `cacheWhenStill` (the coins and bills of a pile, many and mostly at rest)
// are drawn, while they lie still, from a picture of them, and from their
// meshes baked together into a few until it is painted (see FramePlan's still
// layer).
#include <glm/glm.hpp>
#include <string_view>

#include "host/scene/Component.h"

namespace host {

enum class PrimitiveKind { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Torus, Plane };

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    const char *TypeName() const override { return "MeshRenderer"; }
    // Template fields: "mesh" (a kind name, "Box" ...), "size" [x, y, z], "radius",
    // "color", "castShadow", "cacheWhenStill".
    void ReadFields(TemplateFields &fields) override;

    // Shape
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::vec3 size{1.0f};
    float radius = 0.1f;
    // Look
    glm::vec4 color{1.0f};
    bool castShadow = true;
    bool cacheWhenStill = false;

    // Name lookups for templates; false for an unknown name.
    static bool ParseKind(std::string_view name, PrimitiveKind &out);
    static std::string_view KindName(PrimitiveKind kind);
};

} // namespace host
