/*
 * Small helpers that push values into widgets and accept null targets, so callers can pass lookup
 * results unchecked. Fill and FitColumn also turn unusable numbers or empty lists into zero.
 */
#include "ui/UiShow.h"

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

void UiShow::Text(host::Text *text, const std::string &value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void UiShow::Active(host::GameObject *object, bool active) {
    // Skips the call when the object's own flag already matches.
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

void UiShow::Active(const host::Component *component, bool active) {
    Active(component != nullptr ? component->GetGameObject() : nullptr, active);
}

void UiShow::Fill(host::Image *image, double part, double whole) {
    if (image == nullptr) {
        return;
    }
    // Checked before dividing, because clamp would let NaN through. 3 of 4 gives 0.75, 5 of 4 is
    // clamped to 1, and a whole of 0 gives 0.
    const double ratio = whole > 0 && std::isfinite(whole) && std::isfinite(part) ? part / whole : 0.0;
    image->SetFillAmount(static_cast<float>(std::clamp(ratio, 0.0, 1.0)));
}

std::string UiShow::FloatText(float value) { return fmt::format("{:.7g}", value); }

float UiShow::FitColumn(host::GameObject *column, int rows, float rowHeight) {
    host::RectTransform *rect = column != nullptr ? column->GetRectTransform() : nullptr;
    if (rect == nullptr) {
        return 0.0f;
    }
    const auto *layout = column->GetComponent<host::VerticalLayoutGroup>();
    const float spacing = layout != nullptr ? layout->spacing : 0.0f;
    const float padding = layout != nullptr ? layout->padding.z + layout->padding.w : 0.0f;
    // Three rows of 100 with spacing 10 and padding 20 give 300 + 20 + 20 = 340. With no rows the
    // padding is left out too.
    const float height = rows > 0 ? rows * rowHeight + (rows - 1) * spacing + padding : 0.0f;
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    return height;
}
