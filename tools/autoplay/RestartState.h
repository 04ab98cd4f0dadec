#pragma once
// RestartState: the counts a restart must keep beside the wallet and the floors,
// read from the running game's managers (not from the save): research levels,
// CEO levels and hires, achievement progress, mission states and the current
// missions' progress, and the shop item in use. Compared exactly after a restart.
#include <nlohmann/json.hpp>

namespace autoplay {

nlohmann::json RestartCounts();

} // namespace autoplay
