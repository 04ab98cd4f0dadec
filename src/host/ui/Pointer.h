#pragma once
// The one pointer that mouse and touch both drive. Positions are in window
// pixels with the origin at the bottom-left and y up (the numbers the game's
// camera drag and hit-testing use). The driver (or a test) feeds events as they
// come; once per frame BeginFrame turns them into this frame's Down/Held/Up
// flags, keeping their order so a tap within one frame still counts once.
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace host {

enum class PointerPhase { Down, Move, Up };

struct PointerSample {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};
};

class Pointer {
public:
    static Pointer &Main();

    // Feeding (the SDL feed, or tests). A second Press while held, or a
    // Release while up, is ignored.
    void Press(const glm::vec2 &position);
    void Move(const glm::vec2 &position);
    void Release(const glm::vec2 &position);
    // A press, then a release at the same place: one tap.
    void Tap(const glm::vec2 &position);

    // Frame
    void BeginFrame();
    std::span<const PointerSample> Events() const { return m_frame; }

    // Polling, for this frame
    bool Down() const { return m_down; } // pressed during this frame
    bool Held() const { return m_held; } // down at the end of this frame's events
    bool Up() const { return m_up; }     // released during this frame
    glm::vec2 Position() const { return m_position; }

private:
    std::vector<PointerSample> m_queue;
    std::vector<PointerSample> m_frame;
    bool m_queuedHeld = false; // state after the queued events
    bool m_down = false;
    bool m_held = false;
    bool m_up = false;
    glm::vec2 m_position{0.0f};
};

} // namespace host
