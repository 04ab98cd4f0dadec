#pragma once
// SafeAdapt: moves an interface element clear of a screen notch on Android
// versions before API level 28 (tall screens only). On a system whose
// description carries no API level the element stays where it is. Then, on
// every system, it steps clear of the safe-area insets the platform reports
// (a notch, a gesture bar; simulated on the desktop with --safe-area), and
// steps again whenever the window's size or those insets change (a resize,
// a rotation).
#include "host/Platform.h"
#include "host/scene/Component.h"

#include <string_view>

class SafeAdapt : public host::ComponentOf<SafeAdapt> {
public:
    enum class Device { Phone = 0, PhoneX = 1, Ipad = 2 };
    const char *TypeName() const override { return "SafeAdapt"; }

    // The API level from an OS description: the 3 characters after the first
    // "-" as an integer (trailing blanks allowed); -1 when there is none.
    static int ParseSdkVersion(std::string_view osDescription);
    // The screen kind by width / height.
    static Device Classify(int width, int height);
    // The adaptation itself, given the API level and the screen.
    void Apply(int sdkVersion, int width, int height);
    // The safe-area step, given the insets in screen pixels: an element anchored
    // to the top half moves down by the top inset, one anchored to the bottom
    // half up by the bottom inset, and one stretched over the screen's height
    // shrinks by both, all in reference-canvas units. Applied again with other
    // insets or another screen, it replaces its earlier step.
    void ApplyInsets(host::SafeInsets insets, int width, int height);

    int _sdkVersion = -1;
    Device device = Device::Phone;
    float AdaptMoveY = -88.0f;

protected:
    void Awake() override;
    // Follows the platform's screen and insets (cheap when they are unchanged).
    void Update(float deltaTime) override;

private:
    // What the insets step was last made for, and the step at each edge (reference units).
    host::ScreenSize m_stepScreen{0, 0};
    host::SafeInsets m_stepInsets;
    float m_stepTop = 0.0f;
    float m_stepBottom = 0.0f;
};
