#pragma once
// Base of the components that take pointer events (Button, EventTrigger,
// ScrollRect). Hit-testing finds the topmost graphic under the pointer; the
// nearest object on it or above it with a receiver gets the press (every
// receiver of that object that wants the event, in component order). A receiver that is
// disabled or destroyed mid-press is forgotten by the event system.
#include <glm/vec2.hpp>

#include "host/scene/Component.h"

namespace host {

struct PointerEvent {
    glm::vec2 position{0.0f};      // window pixels, bottom-left origin
    glm::vec2 pressPosition{0.0f}; // where the press began
    glm::vec2 delta{0.0f};         // since the last event
};

class PointerReceiver : public Component {
public:
    // Which events this receiver wants (the event system looks upwards for each kind)
    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsHover() const { return false; }

    // Events, in order: Down, (BeginDrag, Drag..., EndDrag), Up, Click.
    // Click comes only when the release is over the pressed receiver and no drag took over.
    // Enter and Exit follow the pointer position as its events arrive.
    virtual void OnPointerEnter(const PointerEvent &) {}
    virtual void OnPointerExit(const PointerEvent &) {}
    virtual void OnPointerDown(const PointerEvent &) {}
    virtual void OnPointerUp(const PointerEvent &) {}
    virtual void OnPointerClick(const PointerEvent &) {}
    virtual void OnBeginDrag(const PointerEvent &) {}
    virtual void OnDrag(const PointerEvent &) {}
    virtual void OnEndDrag(const PointerEvent &) {}

protected:
    PointerReceiver() = default;
    PointerReceiver(const PointerReceiver &other) = default;
    void OnDisable() override; // overrides must call this
    void OnDestroy() override;
};

} // namespace host
