/*
 * Translates SDL events into presses, moves and releases on the shared Pointer. Install registers
 * Handle as a driver listener; Handle filters each event, converts its position to an upward y
 * axis and passes it on. m_finger carries the touch ownership from one event to the next.
 */
#include "host/sdl/SdlPointerFeed.h"

#include <SDL.h>
#include <memory>

#include "host/sdl/SdlDriver.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"

namespace host {

namespace {

glm::vec2 FromWindow(float x, float y) {
    glm::vec2 screen = UiSystem::Main().ScreenSize();
    // SDL counts y from the top: on a screen 960 high, y = 100 becomes 860.
    return {x, screen.y - y};
}

glm::vec2 FromFinger(const SDL_TouchFingerEvent &f) {
    glm::vec2 screen = UiSystem::Main().ScreenSize();
    // Finger positions are fractions of the window: on 540 x 960, (0.5, 0.25) becomes (270, 720).
    return {f.x * screen.x, screen.y - f.y * screen.y};
}

} // namespace

bool SdlPointerFeed::Handle(const SDL_Event &e) {
    Pointer &p = Pointer::Main();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            p.Press(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
            p.Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        p.Move(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
        // A later finger is refused here, and its motion and lift then fail the id checks below.
        if (m_finger != -1) {
            return false;
        }
        m_finger = static_cast<long long>(e.tfinger.fingerId);
        p.Press(FromFinger(e.tfinger));
        return true;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) != m_finger) {
            return false;
        }
        p.Move(FromFinger(e.tfinger));
        return true;
    case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != m_finger) {
            return false;
        }
        m_finger = -1;
        p.Release(FromFinger(e.tfinger));
        return true;
    default:
        return false;
    }
}

void SdlPointerFeed::Install(SdlDriver &driver) {
    // std::function needs a copyable callable; the shared_ptr makes its copies share one feed, and
    // so one m_finger.
    auto feed = std::make_shared<SdlPointerFeed>();
    driver.AddEventListener([feed](const SDL_Event &e) { feed->Handle(e); });
}

} // namespace host
