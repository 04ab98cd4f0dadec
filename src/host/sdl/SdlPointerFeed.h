#pragma once
// Feeds SDL mouse and touch events into the one game pointer (host::Pointer).
// Mouse: left button press/release and motion. Touch: the first finger down
// drives the pointer until it lifts; other fingers are ignored. SDL also sends
// synthetic mouse events for touches (which == SDL_TOUCH_MOUSEID): they are
// dropped, so a tap counts once. Positions become window units with the
// origin at the bottom-left.
union SDL_Event;

namespace host {

class SdlDriver;

class SdlPointerFeed {
public:
    // Handles one event; true when it was pointer input.
    bool Handle(const SDL_Event &event);
    // Adds a feed to the driver's event listeners (the feed lives as long as the driver runs).
    static void Install(SdlDriver &driver);

private:
    long long m_finger = -1; // the finger that owns the pointer, -1 for none
};

} // namespace host
