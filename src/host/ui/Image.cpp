/*
 * Holds what an image shows, a sprite name or a drawn shape, together with its fill, and marks the
 * graphic dirty when that changes. The setters compare first, so repeated calls cost the renderer
 * nothing. ReadFields fills the same state from a template, mostly writing the members directly,
 * and marks the image dirty once at the end.
 */
#include "host/ui/Image.h"

#include <algorithm>
#include <glm/vec2.hpp>

#include "host/ResourceTypes.h"
#include "host/Resources.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiColor.h"
#include "host/ui/UiFields.h"

namespace host {

void Image::SetSprite(const std::string &atlas, const std::string &sprite) {
    if (atlas != m_atlas || sprite != m_sprite) {
        m_atlas = atlas;
        m_sprite = sprite;
        MarkDirty();
    }
}

std::string Image::SpritePath() const {
    return m_sprite.empty() ? std::string() : "Atlas/" + m_atlas + "/" + m_sprite;
}

bool Image::SetNativeSize() {
    // The sprite is loaded just to learn its pixel size; without a name, or with an empty size,
    // the rect is left alone.
    auto sprite = m_sprite.empty() ? nullptr : Resources::Get().LoadSprite(SpritePath());
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
        return false;
    }
    if (RectTransform *rt = Rect()) {
        rt->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    }
    MarkDirty();
    return true;
}

void Image::SetType(ImageType type) {
    if (type != m_type) {
        m_type = type;
        MarkDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != m_fillMethod) {
        m_fillMethod = method;
        MarkDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so passing 1.5 to a full image changes nothing and does not
    // mark it dirty.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != m_fillAmount) {
        m_fillAmount = amount;
        MarkDirty();
    }
}

void Image::SetStyle(const Style &style) {
    // No comparison here: each call counts as a change, so avoid calling it every frame with the
    // same style.
    m_style = style;
    MarkDirty();
}

} // namespace host

namespace host {

void Image::ReadFields(TemplateFields &f) {
    glm::vec4 color = Color();
    if (f.GetColor("color", color)) {
        SetColor(color);
    }
    bool raycast = RaycastTarget();
    if (f.Get("raycastTarget", raycast)) {
        SetRaycastTarget(raycast);
    }
    // Read before the sprite, so that an atlas named inside a full sprite path wins over this
    // field.
    f.Get("atlas", m_atlas);
    std::string sprite;
    if (f.Get("sprite", sprite)) {
        // "coin_02a" names a sprite of the atlas; "Atlas/UI/coin_02a" gives the whole path.
        if (sprite.rfind("Atlas/", 0) == 0 && sprite.find('/', 6) != std::string::npos) {
            // For "Atlas/UI/coin_02a" the slash is at 8: the two characters from 6 give the atlas
            // "UI", the rest the sprite "coin_02a". The search starts at 6 to skip the prefix's
            // own slash.
            size_t slash = sprite.find('/', 6);
            m_atlas = sprite.substr(6, slash - 6);
            m_sprite = sprite.substr(slash + 1);
        } else {
            m_sprite = sprite;
        }
    }
    ReadEnum(f, "imageType", m_type,
             {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    ReadEnum(f, "fillMethod", m_fillMethod,
             {{"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
    f.Get("fillOrigin", fillOrigin);
    f.Get("fillClockwise", fillClockwise);
    float fill = m_fillAmount;
    if (f.Get("fillAmount", fill)) {
        // Clamped here as well, since this bypasses SetFillAmount.
        m_fillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
    f.Get("preserveAspect", preserveAspect);
    ReadEnum(f, "shape", m_style.shape,
             {{"Sprite", ImageShape::Sprite}, {"RoundedRect", ImageShape::RoundedRect}});
    f.Get("radius", m_style.radius);
    if (f.Has("gradient")) {
        std::vector<std::string> pair;
        if (f.Get("gradient", pair) && pair.size() == 2) {
            glm::vec4 top, bottom;
            // Both colours are parsed into locals first, so a bad pair reports an error and leaves
            // the earlier gradient untouched.
            if (ParseColor(pair[0], top) && ParseColor(pair[1], bottom)) {
                m_style.gradient = true;
                m_style.gradientTop = top;
                m_style.gradientBottom = bottom;
            } else {
                f.Error("gradient", "expected two colours \"#RRGGBB\"");
            }
        } else {
            f.Error("gradient", "expected [top colour, bottom colour]");
        }
    }
    f.Get("outlineWidth", m_style.outlineWidth);
    f.GetColor("outlineColor", m_style.outlineColor);
    MarkDirty();
}

} // namespace host
