#include "host/sdl/SdlDriver.h"

#include "host/AssetRoot.h"
#include "host/FramePacing.h"
#include "host/FrameSink.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/StartupPhases.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace host {

namespace {

// Without a fixed frame time, frames are paced near 60 a second.
constexpr Uint64 FRAME_TARGET_US = 16667;

// Every time the screen size changes the game's layout needs to know it.
void PublishScreenSize(SDL_Window *window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
        Services::Get().Device().SetScreen({w, h});
    }
}

// The game's icon in the title bar and task switcher; a missing file only costs the icon.
void SetWindowIcon(SDL_Window *window) {
    const std::string path = AssetRoot() + "/icon/stackyard.png";
    SDL_Surface *icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Warning("window icon missing: " + path);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

bool SdlDriver::Open(const DriverOptions &options) {
    // A screenshot run needs no display: SDL's offscreen driver (EGL on Mesa) unless told otherwise.
    if (!options.screenshot.empty() && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    StartupPhases::Mark("SDL init");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_sink) {
        flags |= SDL_WINDOW_OPENGL;
        // The renderer draws straight into the window's buffers: they need a depth buffer of 24 bits.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    }
    if (!options.screenshot.empty()) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    m_window = SDL_CreateWindow("Stackyard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!m_window) {
        Log::Error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    // Half the phone size at least, so the layout never collapses.
    SDL_SetWindowMinimumSize(m_window, options.width / 2, options.height / 2);
    PublishScreenSize(m_window);
    StartupPhases::Mark("window");
    if (m_sink) {
        m_sinkAttached = m_sink->Attach(m_window);
        if (!m_sinkAttached) {
            Log::Error("no drawing context: the window stays empty");
        }
    }
    return true;
}

void SdlDriver::Close() {
    if (m_sinkAttached) {
        m_sink->Detach();
        m_sinkAttached = false;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlDriver::WindowSize(int &width, int &height) const {
    width = height = 0;
    if (m_window) {
        SDL_GetWindowSize(m_window, &width, &height);
    }
}

void SdlDriver::PostQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) {
        RequestQuit(); // the queue is not running: end the loop directly
    }
}

void SdlDriver::OnWindowEvent(const SDL_Event &event, App &app) {
    std::optional<bool> change;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        change = m_focus.Update(FocusTracker::Source::WindowFocus, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        change = m_focus.Update(FocusTracker::Source::WindowFocus, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        change = m_focus.Update(FocusTracker::Source::Minimised, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        change = m_focus.Update(FocusTracker::Source::Minimised, false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        PublishScreenSize(m_window);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        RequestQuit();
        break;
    default:
        break;
    }
    if (change) {
        app.FocusChanged(*change);
    }
}

void SdlDriver::Dispatch(const SDL_Event &event, App &app) {
    for (const auto &listener : m_listeners) {
        listener(event);
    }
    std::optional<bool> change;
    switch (event.type) {
    case SDL_QUIT:
        RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event, app);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        change = m_focus.Update(FocusTracker::Source::Background, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        change = m_focus.Update(FocusTracker::Source::Background, false);
        break;
    default:
        break;
    }
    if (change) {
        app.FocusChanged(*change);
    }
}

void SdlDriver::PumpEvents(App &app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Dispatch(event, app);
    }
}

void SdlDriver::WaitWhileAway(App &app) {
    // Like a phone app in the background: no frames until the player is back.
    // The time away is credited as offline earnings on return, so frames here
    // would pay it twice.
    SDL_Event event;
    while (!m_focus.Focused() && !m_quit) {
        if (SDL_WaitEventTimeout(&event, 250)) {
            Dispatch(event, app);
        }
    }
}

void SdlDriver::PostFocusChange(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

void SdlDriver::ResizeWindow(int width, int height) {
    if (m_window) {
        SDL_SetWindowSize(m_window, width, height);
    }
}

void SdlDriver::Present() {
    if (!m_sinkAttached) {
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    m_sink->Draw(w, h);
}

int SdlDriver::Run(App &app, const DriverOptions &options) {
    if (!Open(options)) {
        return 1;
    }
    if (!options.screenshot.empty() && !m_sinkAttached) {
        Log::Error("cannot take a screenshot: nothing draws in this build");
        Close();
        return 1;
    }
    app.Start();
    StartupPhases::Mark("game start");
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // The first frame is due at once: as if a whole frame had passed since the start.
    Uint64 last = SDL_GetPerformanceCounter() - freq * FRAME_TARGET_US / 1000000;
    for (int frame = 0; !m_quit && (options.frames < 0 || frame < options.frames); ++frame) {
        FramePacing::Begin();
        {
            FramePacing::Timer events(FramePart::Events);
            PumpEvents(app);
        }
        if (!m_focus.Focused()) {
            WaitWhileAway(app);
            last = SDL_GetPerformanceCounter(); // the time away is not a frame
        }
        if (m_quit) {
            break;
        }
        float dt = options.fixedDt;
        if (dt <= 0 || options.pacedFixedDt) {
            Uint64 now = SDL_GetPerformanceCounter();
            Uint64 elapsedUs = (now - last) * 1000000 / freq;
            if (elapsedUs < FRAME_TARGET_US) {
                FramePacing::Timer wait(FramePart::Wait);
                SDL_Delay(static_cast<Uint32>((FRAME_TARGET_US - elapsedUs) / 1000));
                now = SDL_GetPerformanceCounter();
            }
            if (dt <= 0) {
                dt = ClampRealFrame(static_cast<float>(now - last) / static_cast<float>(freq));
            }
            last = now;
        }
        {
            FramePacing::Timer logic(FramePart::Logic);
            StepFrame(app, dt);
        }
        if (frame == 0) {
            StartupPhases::Mark("frame 1 logic");
        }
        {
            FramePacing::Timer draw(FramePart::Draw);
            Present();
        }
        if (frame == 0) {
            SetWindowIcon(m_window); // decodes a PNG: after the first frame is on screen
        }
    }
    if (std::string pacing = FramePacing::Finish(); !pacing.empty()) {
        Log::Info(pacing);
    }
    int code = 0;
    if (!options.screenshot.empty() && !m_sink->SavePng(options.screenshot)) {
        Log::Error("screenshot failed: " + options.screenshot);
        code = 1;
    }
    app.Quit();
    Close();
    return code;
}

} // namespace host
