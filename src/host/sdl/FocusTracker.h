#pragma once
// FocusTracker: folds the window's focus, minimise and the OS's background
// notices into one "the player is here" flag, and tells when it changes, so
// the game hears each loss and each regain exactly once.
#include <optional>

namespace host {

class FocusTracker {
public:
    enum class Source { WindowFocus, Minimised, Background };

    // Feeds one notice (for Minimised and Background, active = true means hidden);
    // returns the new flag when it changed.
    std::optional<bool> Update(Source source, bool active);
    bool Focused() const { return m_windowFocus && !m_minimised && !m_background; }

private:
    // A window starts focused: the game is in front when it starts.
    bool m_windowFocus = true;
    bool m_minimised = false;
    bool m_background = false;
};

} // namespace host
