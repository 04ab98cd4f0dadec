#pragma once
// VerticalGradient: a rectangle standing in the 3D world in its object's local
// XY plane (seen from -Z, like a SpriteRenderer), centred on the object, `size`
// world units, coloured from top to bottom through its stops (each at a share
// of the height from the top, colours straight in between). Drawn as one plain
// band between each two stops, with no texture and no soft edge: the cheapest
// pixels a backdrop can have, where a stretched gradient picture read a
// texture for every pixel.
#include <glm/glm.hpp>
#include <vector>

#include "host/scene/Component.h"

namespace host {

class VerticalGradient : public ComponentOf<VerticalGradient> {
public:
    struct Stop {
        float at; // 0 top, 1 bottom
        glm::vec4 color;
    };
    const char *TypeName() const override { return "VerticalGradient"; }

    glm::vec2 size{1.0f};
    std::vector<Stop> stops; // by `at`, top first
};

} // namespace host
