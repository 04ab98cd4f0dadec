/*
 * Keeps a world sprite's name as an atlas and a sprite within it, which SpritePath joins into an
 * asset path and ReadFields can split from one.
 */
#include "host/render/SpriteRenderer.h"

#include "host/scene/TemplateFields.h"

namespace host {

void SpriteRenderer::SetSprite(const std::string &atlas, const std::string &sprite) {
    m_atlas = atlas.empty() ? "UI" : atlas;
    m_sprite = sprite;
}

std::string SpriteRenderer::SpritePath() const {
    return m_sprite.empty() ? std::string() : "Atlas/" + m_atlas + "/" + m_sprite;
}

void SpriteRenderer::ReadFields(TemplateFields &fields) {
    fields.Get("atlas", m_atlas);
    std::string sprite;
    if (fields.Get("sprite", sprite)) {
        // A full path names its atlas too.
        if (sprite.rfind("Atlas/", 0) == 0 && sprite.find('/', 6) != std::string::npos) {
            // "Atlas/UI/coin_02a" has its second slash at 8, giving "UI" and "coin_02a"; this
            // overrides the atlas field read above.
            size_t slash = sprite.find('/', 6);
            m_atlas = sprite.substr(6, slash - 6);
            sprite = sprite.substr(slash + 1);
        }
        m_sprite = sprite;
    }
    fields.GetColor("color", color);
    fields.Get("size", size);
}

} // namespace host
