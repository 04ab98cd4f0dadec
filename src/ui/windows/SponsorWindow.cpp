/*
 * Shows a timed card and reports through a callback whether it was watched to the end. Show stores
 * the request and opens the window, OnPreOpen fills the card, and OnUpdate counts down. The skip
 * tap and the end of the countdown meet in Finish, which records the result and closes; OnClose
 * then delivers it.
 */
#include "ui/windows/SponsorWindow.h"

#include "framework/Util.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/WindowMgr.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {
// Friendly house messages, shown in turn.
constexpr std::array<std::string_view, 5> MESSAGES{
    "Thanks for farming with Stackyard!",
    "Tip: prestige a floor to double what it earns.",
    "Tip: a CEO on every factory keeps the cash rolling.",
    "Tip: research makes every floor of a world faster.",
    "Tip: collect often, your pile of coins is waiting!",
};

constexpr ChildPath<host::Text> TXT_MESSAGE{"Root/Card/txtMessage"};
constexpr ChildPath<host::Text> TXT_COUNTDOWN{"Root/Card/clock/txtCountdown"};
constexpr ChildPath<host::Button> BTN_SKIP{"Root/Card/btnSkip"};
} // namespace

std::span<const ChildControl> SponsorWindow::ChildControls() const {
    static const ChildControl controls[] = {TXT_MESSAGE, TXT_COUNTDOWN, BTN_SKIP};
    return controls;
}

void SponsorWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    txtMessage = TXT_MESSAGE.Bind(go);
    txtCountdown = TXT_COUNTDOWN.Bind(go);
    btnSkip = BTN_SKIP.Bind(go);
}

void SponsorWindow::Show(bool skippable, std::function<void(bool)> finished) {
    // The whole request is stored before the window opens, because OnPreOpen reads the skip flag
    // and the remaining time.
    m_skippable = skippable;
    m_finished = std::move(finished);
    m_watched = false;
    m_remaining = SHOW_SECONDS;
    WindowMgr::Instance().OpenWindow<SponsorWindow>();
}

void SponsorWindow::OnPreOpen() {
    if (txtMessage != nullptr) {
        // The counter runs on across openings and the remainder wraps it: after five cards, 5 % 5
        // = 0 brings back the first message.
        txtMessage->SetText(std::string(MESSAGES[m_shown % MESSAGES.size()]));
    }
    ++m_shown;
    if (btnSkip != nullptr) {
        btnSkip->GetGameObject()->SetActive(m_skippable);
    }
    ShowCountdown();
}

std::span<const WindowWire<SponsorWindow>> SponsorWindow::Wires() const {
    static constexpr WindowWire<SponsorWindow> wires[] = {{BTN_SKIP, &SponsorWindow::OnSkipClick}};
    return wires;
}

void SponsorWindow::OnSkipClick() { Finish(false); }

void SponsorWindow::ShowCountdown() {
    if (txtCountdown != nullptr) {
        // Rounding up shows 2.1 seconds as "3", so "0" appears only when the time is really over.
        // The lower limit hides the small overshoot of the last frame.
        txtCountdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(m_remaining, 0.0f)))));
    }
}

// Real time: an ad plays on even while the game clock is paused.
void SponsorWindow::OnUpdate(float) {
    // Zero means finished, so updates that still arrive afterwards neither count on nor finish the
    // card a second time.
    if (m_remaining <= 0) {
        return;
    }
    m_remaining -= host::Services::Get().Time().UnscaledDeltaTime();
    ShowCountdown();
    if (m_remaining <= 0) {
        Finish(true);
    }
}

void SponsorWindow::Finish(bool watched) {
    // A skip leaves time on the clock; setting it to zero stops OnUpdate from later reporting the
    // card as watched.
    m_remaining = 0;
    m_watched = watched;
    CloseWindow();
}

// The callback runs once the card is gone, so a reward window opened by it sits on top.
void SponsorWindow::OnClose() {
    BaseWindow::OnClose();
    // The callback is moved to a local and the member emptied before the call. Busy() therefore no
    // longer sees a pending result, and a callback that calls Show again can store a new one
    // without it being wiped here.
    if (auto finished = std::move(m_finished)) {
        m_finished = nullptr;
        finished(m_watched);
    }
}
