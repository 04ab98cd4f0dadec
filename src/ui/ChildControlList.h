#pragma once
// ChildControlList: a window's contract list built from groups of controls,
// some relative to a row template ("BG/icon" under "Root/BG/CEOBG/CEOS/CEO/"),
// so rows bind by their short paths and the contract test still checks them
// under the window.
#include "ui/ChildControl.h"

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ChildControlList {
public:
    ChildControlList &Add(std::span<const ChildControl> controls, std::string_view prefix = {});
    std::span<const ChildControl> Controls() const { return m_controls; }

private:
    std::deque<std::string> m_paths; // stable storage for the prefixed paths
    std::vector<ChildControl> m_controls;
};
