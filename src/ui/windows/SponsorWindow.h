#pragma once
// SponsorWindow: the desktop stand-in for a video ad. A card with a short
// house message and a countdown on real time; a rewarded card pays when the
// countdown ends, an interstitial card can also be skipped at once.
#include "ui/BaseWindowWrapper.h"

#include <functional>
#include <string>

namespace host {
class Button;
class Text;
} // namespace host

class SponsorWindow : public BaseWindowWrapper<SponsorWindow> {
public:
    static constexpr const char *CLASS_NAME = "SponsorWindow";
    static constexpr float SHOW_SECONDS = 3.0f;

    // Shows the card; `finished` runs once when it goes away (true when watched to the end).
    void Show(bool skippable, std::function<void(bool watched)> finished);
    float Remaining() const { return m_remaining; }
    // Showing, or closing with its result not yet delivered.
    bool Busy() const { return HasOpen() || m_finished != nullptr; }

    host::Text *txtMessage = nullptr;
    host::Text *txtCountdown = nullptr;
    host::Button *btnSkip = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    // The messages it hears and the buttons it answers while open.
    std::span<const WindowWire<SponsorWindow>> Wires() const;
    void OnClose() override;
    void OnUpdate(float deltaTime) override;
    std::span<const ChildControl> ChildControls() const override;

private:
    void Finish(bool watched);
    void OnSkipClick();
    void ShowCountdown();
    std::function<void(bool)> m_finished;
    bool m_skippable = false;
    bool m_watched = false;
    float m_remaining = 0;
    int m_shown = 0;
};
