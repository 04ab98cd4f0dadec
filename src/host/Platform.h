#pragma once
// Device calls that have no better home: screen sleep, haptics, the rating
// prompt, screen size and its safe area. The desktop and headless builds implement what they can
// and log the rest.
#include <string>
#include <string_view>

namespace host {

struct ScreenSize {
    int width = 540;
    int height = 960;
    bool operator==(const ScreenSize &) const = default;
};

// The screen's edges that a notch, a camera cut-out or a gesture bar covers, in pixels.
struct SafeInsets {
    int top = 0;
    int bottom = 0;
    bool operator==(const SafeInsets &) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual void SetKeepScreenOn(bool on);
    virtual bool KeepScreenOn() const { return m_keepOn; }
    // A short vibration where the device has one; false when it has none.
    virtual bool HapticPulse(int milliseconds);
    // The store's rating prompt: on phones a static call, without arguments, of
    // RATE_HELPER_METHOD on the Java class RATE_HELPER_CLASS; elsewhere logged.
    virtual void ShowRate();
    static constexpr std::string_view RATE_HELPER_CLASS = "com.aar.rate.RateUtils";
    static constexpr std::string_view RATE_HELPER_METHOD = "ShowRate";
    // The OS description ("Android OS 10 / API-29 ..." on phones).
    virtual std::string OperatingSystem() const;
    virtual ScreenSize Screen() const { return m_screen; }
    void SetScreen(ScreenSize s) { m_screen = s; }
    // The covered edges of the screen. A phone reports its own; the desktop has
    // none unless a developer simulates one (--safe-area).
    virtual SafeInsets SafeArea() const { return m_safeArea; }
    void SetSafeArea(SafeInsets s) { m_safeArea = s; }
    // The folder for saves and logs, set by the app at start-up.
    const std::string &DataDir() const { return m_dataDir; }
    void SetDataDir(std::string dir) { m_dataDir = std::move(dir); }

private:
    bool m_keepOn = false;
    ScreenSize m_screen;
    SafeInsets m_safeArea;
    std::string m_dataDir;
};

} // namespace host
