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
    if (height <= 0) {
        return Device::Phone;
    }
    // The first comparison in double precision, the second on the float ratio.
    float r = static_cast<float>(width) / static_cast<float>(height);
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
        rect->SetAnchoredPosition({p.x, p.y + AdaptMoveY});
    }
}

void SafeAdapt::ApplyInsets(host::SafeInsets insets, int width, int height) {
    if (insets.top <= 0 && insets.bottom <= 0) {
        return;
    }
    host::RectTransform *rect = GetGameObject()->GetRectTransform();
    if (rect == nullptr) {
        host::Log::Error("RectTransfrom is null!");
        return;
    }
    float scale = host::Canvas::ScaleFor({static_cast<float>(width), static_cast<float>(height)});
    bool top = rect->AnchorMin().y + rect->AnchorMax().y >= 1.0f;
    float step =
        top ? -static_cast<float>(std::max(0, insets.top)) : static_cast<float>(std::max(0, insets.bottom));
    glm::vec2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y + step / scale});
}

void SafeAdapt::Awake() {
    host::Platform &device = host::Services::Get().Device();
    if (_sdkVersion < 0) {
        _sdkVersion = ParseSdkVersion(device.OperatingSystem());
    }
    host::ScreenSize screen = device.Screen();
    Apply(_sdkVersion, screen.width, screen.height);
    ApplyInsets(device.SafeArea(), screen.width, screen.height);
}
