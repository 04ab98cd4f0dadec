#include "host/AppDriver.h"

#include "host/FramePacing.h"
#include "host/GameTime.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/StopSignal.h"

#include <chrono>
#include <thread>

namespace host {

void StepFrame(App &app, float realDelta) {
    Services &s = Services::Get();
    s.Time().Advance(realDelta);
    app.Frame();
    // Routines resume after the frame's updates, as the game's waits expect.
    FramePacing::Timer routines(FramePart::Routines);
    s.Routines().Tick();
}

int HeadlessDriver::Run(App &app, const DriverOptions &options) {
    using clock = std::chrono::steady_clock;
    StopSignal stop; // Ctrl+C or a kill request still runs the quit path
    app.Start();
    auto last = clock::now();
    for (int frame = 0; !m_quit && (options.frames < 0 || frame < options.frames); ++frame) {
        float dt;
        if (options.fixedDt > 0) {
            dt = options.fixedDt;
        } else {
            // Real time, paced near 60 frames a second so an endless run does not spin a core.
            std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
            auto now = clock::now();
            dt = ClampRealFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        StepFrame(app, dt);
        if (StopSignal::Raised()) {
            m_quit = true;
        }
    }
    app.Quit();
    return 0;
}

} // namespace host
