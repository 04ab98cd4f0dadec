#pragma once
// SpriteRenderer: a sprite standing in the 3D world, in its object's local XY
// plane (seen from -Z, like the models' front), centred on the object.
// Without a size it is the sprite's pixel size at 100 pixels per unit.
#include <glm/glm.hpp>
#include <string>

#include "host/scene/Component.h"

namespace host {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    const char *TypeName() const override { return "SpriteRenderer"; }
    // Template fields: "sprite" (name in "atlas", or "Atlas/UI/name"), "atlas" ("UI"),
    // "color", "size" [w, h] (world units; omitted: the sprite's pixels / 100).
    void ReadFields(TemplateFields &fields) override;

    // Sprite
    const std::string &Sprite() const { return m_sprite; }
    const std::string &Atlas() const { return m_atlas; }
    void SetSprite(const std::string &atlas, const std::string &sprite);
    std::string SpritePath() const; // "Atlas/UI/coin_02a"; empty without a sprite

    glm::vec4 color{1.0f};
    glm::vec2 size{0.0f}; // 0: from the sprite

    static constexpr float PIXELS_PER_UNIT = 100.0f;

private:
    std::string m_atlas = "UI";
    std::string m_sprite;
};

} // namespace host
