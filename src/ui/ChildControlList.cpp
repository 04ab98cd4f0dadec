/*
 * Gathers groups of controls into one list; prefix "Root/" and path "icon" give "Root/icon".
 */
#include "ui/ChildControlList.h"

ChildControlList &ChildControlList::Add(std::span<const ChildControl> controls, std::string_view prefix) {
    for (ChildControl control : controls) {
        if (!prefix.empty()) {
            m_paths.push_back(std::string(prefix) + std::string(control.path));
            // The path is only a view. Appending to a deque leaves its existing strings in place,
            // so earlier views stay valid; unprefixed paths still rely on the caller's storage.
            control.path = m_paths.back();
        }
        m_controls.push_back(control);
    }
    return *this;
}
