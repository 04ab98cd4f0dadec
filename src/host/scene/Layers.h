#pragma once
// The fixed table of drawing and physics layers, by name and number (0-31).
#include <string_view>

namespace host {

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr int EXTRA_COIN = 8;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string_view LayerToName(int layer);
};

} // namespace host
