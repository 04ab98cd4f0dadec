/*
 * Holds a shadow's colour and distance, and marks the object's Graphic dirty when the colour is
 * set from code.
 */
#include "host/ui/Shadow.h"

#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/Graphic.h"

namespace host {

void Shadow::SetEffectColor(const glm::vec4 &color) {
    m_color = color;
    if (GetGameObject() != nullptr) {
        // Without a Graphic on the object the colour is just stored.
        if (auto *g = GetGameObject()->GetComponent<Graphic>()) {
            g->MarkDirty();
        }
    }
}

} // namespace host

namespace host {

void Shadow::ReadFields(TemplateFields &f) {
    f.GetColor("effectColor", m_color);
    f.Get("effectDistance", effectDistance);
}

} // namespace host
