/*
 * Compares the combined flag before and after each notice, so just a real change is reported:
 * minimising an already unfocused window returns nullopt, as does restoring it.
 */
#include "host/sdl/FocusTracker.h"

namespace host {

std::optional<bool> FocusTracker::Update(Source source, bool active) {
    bool before = Focused();
    switch (source) {
    case Source::WindowFocus:
        m_windowFocus = active;
        break;
    case Source::Minimised:
        m_minimised = active;
        break;
    case Source::Background:
        m_background = active;
        break;
    }
    bool after = Focused();
    if (after == before) {
        return std::nullopt;
    }
    return after;
}

} // namespace host
