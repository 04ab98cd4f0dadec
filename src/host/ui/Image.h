#pragma once
// A sprite from a named atlas ("Atlas/<atlas>/<sprite>"), or a drawn shape: a
// rounded rectangle with corner radius, vertical gradient and outline, so
// panels and buttons need no bitmap. Filled images show fillAmount of the
// sprite or shape, horizontally, vertically or radially.
// Template fields: "color", "sprite", "atlas" (default "UI"), "raycastTarget",
// "imageType" ("Simple", "Sliced", "Filled"), "fillMethod" ("Horizontal",
// "Vertical", "Radial360"), "fillOrigin", "fillClockwise", "fillAmount",
// "preserveAspect", "shape" ("Sprite", "RoundedRect"), "radius", "gradient"
// [top colour, bottom colour], "outlineWidth", "outlineColor".
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "host/ui/Graphic.h"

namespace host {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ImageShape { Sprite, RoundedRect };

class Image : public ComponentOf<Image, Graphic> {
public:
    const char *TypeName() const override { return "Image"; }
    void ReadFields(TemplateFields &f) override;

    // Sprite; an empty name draws a plain (or shaped) rectangle.
    const std::string &Sprite() const { return m_sprite; }
    const std::string &Atlas() const { return m_atlas; }
    void SetSprite(const std::string &atlas, const std::string &sprite);
    std::string SpritePath() const; // "Atlas/UI/coin_02a"; empty without a sprite
    // Resizes the rect to the sprite's size in pixels; false when the sprite file is missing.
    bool SetNativeSize();

    // Fill
    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    FillMethod Method() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount); // clamped to [0, 1]
    int fillOrigin =
        0; // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Drawn shape
    struct Style {
        ImageShape shape = ImageShape::Sprite;
        float radius = 0; // corner radius, reference pixels
        bool gradient = false;
        glm::vec4 gradientTop{1.0f}; // multiplied with the colour
        glm::vec4 gradientBottom{1.0f};
        float outlineWidth = 0; // reference pixels, inside the rect
        glm::vec4 outlineColor{0, 0, 0, 1};
    };
    const Style &GetStyle() const { return m_style; }
    void SetStyle(const Style &style);

private:
    std::string m_atlas = "UI";
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    Style m_style;
};

} // namespace host
