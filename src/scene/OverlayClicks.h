#pragma once
// WireOverlayClicks: connects an overlay's buttons to its click methods in one
// table. Overlays live as long as their models, so the listeners are never
// removed; a button missing from the model is skipped.
#include "host/ui/Button.h"

#include <initializer_list>
#include <utility>

template <class O>
void WireOverlayClicks(O *overlay, std::initializer_list<std::pair<host::Button *, void (O::*)()>> rows) {
    for (const auto &[button, onClick] : rows) {
        if (button != nullptr) {
            button->onClick.AddListener([overlay, onClick = onClick] { (overlay->*onClick)(); });
        }
    }
}
