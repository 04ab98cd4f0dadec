/*
 * Moves a UI element clear of screen cutouts in two separate ways. Awake finds the Android API
 * level, lets Apply make one fixed shift on tall screens below level 28, then lets ApplyInsets
 * step by the safe area the platform reports. Update polls the screen and insets and repeats only
 * ApplyInsets, after a change. m_stepTop and m_stepBottom remember the step already made, so
 * repeated calls do not add up.
 */
#include "ui/SafeAdapt.h"

#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"

#include <algorithm>
#include <charconv>

int SafeAdapt::ParseSdkVersion(std::string_view os) {
    size_t dash = os.find('-');
    if (dash == std::string_view::npos) {
        return -1;
    }
    // Takes up to three characters after the first dash: "API-26 (x)" gives "26 ", trimmed to 26.
    // Text that is not wholly a number gives -1, the same as no dash.
    std::string_view digits = os.substr(dash + 1, 3);
    while (!digits.empty() && digits.back() == ' ') {
        digits.remove_suffix(1);
    }
    int value = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return -1;
    }
    return value;
}

SafeAdapt::Device SafeAdapt::Classify(int width, int height) {
    // Avoids dividing by zero; Phone is a class that Apply does not move.
    if (height <= 0) {
        return Device::Phone;
    }
    // The first comparison in double precision, the second on the float ratio.
    float r = static_cast<float>(width) / static_cast<float>(height);
    // 1536x2048 gives 0.75, Ipad; 1080x1920 gives 0.5625, Phone; 1080x2340 gives about 0.46,
    // PhoneX. Exactly 0.5 also counts as PhoneX.
    if (static_cast<double>(r) > 0.7) {
        return Device::Ipad;
    }
    return r > 0.5f ? Device::Phone : Device::PhoneX;
}

void SafeAdapt::Apply(int sdkVersion, int width, int height) {
    _sdkVersion = sdkVersion;
    // No API level (a desktop or a non-Android system): nothing to step clear of.
    if (sdkVersion < 0 || sdkVersion >= 28) {
        return;
    }
    device = Classify(width, height);
    host::RectTransform *rect = GetGameObject()->GetRectTransform();
    if (rect == nullptr) {
        host::Log::Error("RectTransfrom is null!");
        return;
    }
    if (device == Device::PhoneX) {
        glm::vec2 p = rect->AnchoredPosition();
        // Added to the present position, so each further call would shift the element again; Awake
        // makes the one call.
        rect->SetAnchoredPosition({p.x, p.y + AdaptMoveY});
    }
}

void SafeAdapt::ApplyInsets(host::SafeInsets insets, int width, int height) {
    // Recorded before any early return, so Update does not come back every frame for the same
    // screen.
    m_stepScreen = {width, height};
    m_stepInsets = insets;
    host::RectTransform *rect = GetGameObject()->GetRectTransform();
    if (rect == nullptr) {
        if (insets.top > 0 || insets.bottom > 0) {
            host::Log::Error("RectTransfrom is null!");
        }
        return;
    }
    // Insets are divided by the canvas scale to become canvas units: 90 at scale 1.5 becomes 60.
    const float scale = host::Canvas::ScaleFor({static_cast<float>(width), static_cast<float>(height)});
    float top = static_cast<float>(std::max(0, insets.top)) / scale;
    float bottom = static_cast<float>(std::max(0, insets.bottom)) / scale;
    const float minY = rect->AnchorMin().y;
    const float maxY = rect->AnchorMax().y;
    const bool stretched = maxY - minY > 0.5f;
    // Anchors at the top sum to 2 and drop the bottom inset; at the bottom they sum to 0 and drop
    // the top one. A centred element sums to 1 and is treated as a top one.
    if (!stretched) {
        // An element at one edge steps clear of that edge's inset only.
        (minY + maxY >= 1.0f ? bottom : top) = 0.0f;
    }
    // Only the difference to the earlier step: whatever else placed the element stays.
    const float dTop = top - m_stepTop;
    const float dBottom = bottom - m_stepBottom;
    if (dTop == 0.0f && dBottom == 0.0f) {
        return;
    }
    m_stepTop = top;
    m_stepBottom = bottom;
    glm::vec2 p = rect->AnchoredPosition();
    if (stretched) {
        // Its top edge comes down and its bottom edge up: it shrinks into the safe area.
        glm::vec2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.x, size.y - dTop - dBottom});
        // The pivot term makes up for the lost height. With pivot 0.5, dTop 60 and dBottom 20, the
        // height falls by 80 and the position by 20, so the top edge drops 60 and the bottom edge
        // rises 20.
        rect->SetAnchoredPosition({p.x, p.y + dBottom - rect->Pivot().y * (dTop + dBottom)});
    } else {
        // If a top inset shrinks from 60 to 40, dTop is -20 and the element moves back up by 20.
        rect->SetAnchoredPosition({p.x, p.y + dBottom - dTop});
    }
}

void SafeAdapt::Awake() {
    host::Platform &device = host::Services::Get().Device();
    // A level set beforehand is kept; only a negative one is read from the system's name.
    if (_sdkVersion < 0) {
        _sdkVersion = ParseSdkVersion(device.OperatingSystem());
    }
    host::ScreenSize screen = device.Screen();
    Apply(_sdkVersion, screen.width, screen.height);
    ApplyInsets(device.SafeArea(), screen.width, screen.height);
}

void SafeAdapt::Update(float) {
    const host::Platform &device = host::Services::Get().Device();
    const host::ScreenSize screen = device.Screen();
    const host::SafeInsets insets = device.SafeArea();
    if (screen != m_stepScreen || insets != m_stepInsets) {
        ApplyInsets(insets, screen.width, screen.height);
    }
}
