/*
 * Gathers pointer input between frames and replays it as one batch. Press, Move and Release append
 * to a queue, and BeginFrame swaps that queue into the frame's event list and works out the flags
 * and position from it. Input fed after BeginFrame therefore shows only from the next call on.
 */
#include "host/ui/Pointer.h"

namespace host {

Pointer &Pointer::Main() {
    static Pointer *pointer = new Pointer();
    return *pointer;
}

void Pointer::Press(const glm::vec2 &position) {
    if (m_queuedHeld) {
        return;
    }
    m_queuedHeld = true;
    m_queue.push_back({PointerPhase::Down, position});
}

void Pointer::Move(const glm::vec2 &position) {
    if (!m_queue.empty() && m_queue.back().phase == PointerPhase::Move) {
        m_queue.back().position = position; // only the latest motion matters
        return;
    }
    m_queue.push_back({PointerPhase::Move, position});
}

void Pointer::Release(const glm::vec2 &position) {
    if (!m_queuedHeld) {
        return;
    }
    m_queuedHeld = false;
    m_queue.push_back({PointerPhase::Up, position});
}

void Pointer::Tap(const glm::vec2 &position) {
    Press(position);
    Release(position);
}

void Pointer::BeginFrame() {
    m_frame.swap(m_queue);
    m_queue.clear();
    // Down and Up describe one frame and start afresh; m_held is left alone because a press can
    // last over many frames.
    m_down = false;
    m_up = false;
    for (const PointerSample &s : m_frame) {
        m_position = s.position;
        if (s.phase == PointerPhase::Down) {
            m_down = true;
            m_held = true;
        } else if (s.phase == PointerPhase::Up) {
            m_up = true;
            m_held = false;
        }
    }
}

} // namespace host
