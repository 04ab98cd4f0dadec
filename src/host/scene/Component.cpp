/*
 * Ties a component's enabled flag to its object: a real change makes an attached object refresh
 * its components, while an unattached one just keeps the flag.
 */
#include "host/scene/Component.h"

#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"

namespace host {

Component::~Component() = default;

Transform *Component::GetTransform() const { return m_gameObject ? &m_gameObject->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (m_gameObject) {
        m_gameObject->RefreshComponents();
    }
}

// False from the moment of destruction, even before the component is freed.
bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject && m_gameObject->ActiveInHierarchy();
}

} // namespace host
