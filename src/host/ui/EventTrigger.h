/*
 * Routes pointer callbacks from PointerReceiver to listeners kept per event kind. Each override
 * passes its kind to Fire, which stores the event and then invokes that kind's entry. The enum
 * value is the index into the entry array, so listeners can be added, removed or fired without a
 * search.
 */
#pragma once
// Pointer callbacks by event kind on any widget (the flying icons collect on
// touch, hold-to-repeat buttons). Entries are created on first use.
#include <array>

#include "host/ui/PointerReceiver.h"
#include "host/ui/UiEvent.h"

namespace host {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    PointerEnter,
    PointerExit
};

class EventTrigger : public ComponentOf<EventTrigger, PointerReceiver> {
public:
    EventTrigger() = default;
    // Only the base part is copied: the listeners and the last event start out empty, so a copied
    // widget needs its callbacks registered again.
    EventTrigger(const EventTrigger &other) : ComponentOf<EventTrigger, PointerReceiver>(other) {}
    const char *TypeName() const override { return "EventTrigger"; }

    UiEvent &Entry(EventTriggerType type) { return m_entries[static_cast<size_t>(type)]; }
    int AddListener(EventTriggerType type, UiEvent::Callback callback) {
        return Entry(type).AddListener(std::move(callback));
    }
    bool RemoveListener(EventTriggerType type, int id) { return Entry(type).RemoveListener(id); }
    // The last event's pointer data, for handlers that need the position.
    const PointerEvent &LastEvent() const { return m_last; }

    // Presses are wanted even with no listener, unlike drags and hovering, which depend on the
    // listener counts.
    bool WantsPress() const override { return true; }
    bool WantsDrag() const override;
    bool WantsHover() const override;
    void OnPointerDown(const PointerEvent &e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(const PointerEvent &e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(const PointerEvent &e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(const PointerEvent &e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(const PointerEvent &e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(const PointerEvent &e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnPointerEnter(const PointerEvent &e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(const PointerEvent &e) override { Fire(EventTriggerType::PointerExit, e); }

private:
    void Fire(EventTriggerType type, const PointerEvent &e) {
        // Stored before the callbacks run, so a handler that reads LastEvent() sees the event it
        // is being called for.
        m_last = e;
        Entry(type).Invoke();
    }
    // One entry per EventTriggerType; a new kind needs a larger array.
    std::array<UiEvent, 8> m_entries;
    PointerEvent m_last;
};

} // namespace host
