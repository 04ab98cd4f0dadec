/*
 * Reports interest in drags or hovering only while a callback for them is registered, so a trigger
 * with click listeners alone claims neither.
 */
#include "host/ui/EventTrigger.h"

namespace host {

bool EventTrigger::WantsDrag() const {
    for (auto type : {EventTriggerType::BeginDrag, EventTriggerType::Drag, EventTriggerType::EndDrag}) {
        if (m_entries[static_cast<size_t>(type)].ListenerCount() > 0) {
            return true;
        }
    }
    return false;
}

bool EventTrigger::WantsHover() const {
    return m_entries[static_cast<size_t>(EventTriggerType::PointerEnter)].ListenerCount() > 0 ||
           m_entries[static_cast<size_t>(EventTriggerType::PointerExit)].ListenerCount() > 0;
}

} // namespace host
