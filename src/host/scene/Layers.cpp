#include "host/scene/Layers.h"

#include <array>

namespace host {

namespace {
// Numbers match the editor convention the game's data was written for.
constexpr std::array<std::string_view, 32> NAMES = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "ExtraCoin", "Coin", "Floor",
};
} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(NAMES.size())) {
        return {};
    }
    return NAMES[layer];
}

} // namespace host
