#pragma once
// Frame time: game time (can pause and scale), unscaled real time, frame delta.
// The app driver advances it once per frame before the game's frame call.

namespace host {

class GameTime {
public:
    // Called by the driver with the real duration of the frame.
    void Advance(float realDelta);

    // This frame
    float DeltaTime() const { return m_delta; }
    float UnscaledDeltaTime() const { return m_unscaledDelta; }
    // Since start
    double Time() const { return m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    long FrameCount() const { return m_frames; }

    // Scale and pause apply to game time only.
    void SetTimeScale(float scale) { m_scale = scale < 0 ? 0 : scale; }
    float TimeScale() const { return m_scale; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }

private:
    float m_delta = 0;
    float m_unscaledDelta = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    long m_frames = 0;
    float m_scale = 1;
    bool m_paused = false;
};

} // namespace host
