/*
 * Turns transition texts into data, looks states up by name and samples keyframe tracks. The
 * lookup and the sampler only read; AddTransition appends to the controller, and only once the
 * whole text has parsed, so a rejected text leaves it unchanged.
 */
#include "host/ui/AnimatorController.h"

#include <algorithm>

namespace host {

// The first state wins when names repeat. The pointer goes into the states vector, so adding or
// removing states can invalidate it.
const AnimState *AnimatorController::Find(const std::string &name) const {
    for (const AnimState &s : states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool AnimatorController::AddTransition(const std::string &text) {
    size_t arrow = text.find('>');
    if (arrow == std::string::npos || arrow == 0) {
        return false;
    }
    size_t q = text.find('?', arrow);
    AnimTransition t;
    t.from = text.substr(0, arrow);
    t.to = text.substr(arrow + 1, q == std::string::npos ? std::string::npos : q - arrow - 1);
    if (t.to.empty()) {
        return false;
    }
    if (q != std::string::npos) {
        std::string conds = text.substr(q + 1);
        size_t start = 0;
        // The <= lets an empty tail reach the empty check, so "A>B?" and "A>B?x&" are rejected
        // instead of losing a condition silently.
        while (start <= conds.size()) {
            size_t amp = conds.find('&', start);
            std::string c = conds.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            AnimCondition cond;
            if (!c.empty() && c[0] == '!') {
                cond.kind = AnimCondition::Kind::IfFalse;
                c.erase(0, 1);
            } else if (!c.empty() && c[0] == '#') {
                cond.kind = AnimCondition::Kind::Trigger;
                c.erase(0, 1);
            }
            if (c.empty()) {
                return false;
            }
            cond.parameter = c;
            t.conditions.push_back(cond);
            if (amp == std::string::npos) {
                break;
            }
            start = amp + 1;
        }
    }
    transitions.push_back(std::move(t));
    return true;
}

glm::vec4 SampleTrack(const AnimTrack &track, float time) {
    const auto &k = track.keys;
    if (k.empty()) {
        return glm::vec4(0.0f);
    }
    if (time <= k.front().time) {
        return k.front().value;
    }
    if (time >= k.back().time) {
        return k.back().value;
    }
    // The two clamps above guarantee a key on each side of time, so hi is never begin or end. With
    // x 10 at 0 s and 20 at 2 s, time 0.5 gives f 0.25 and x 12.5.
    auto hi =
        std::upper_bound(k.begin(), k.end(), time, [](float t, const AnimKey &key) { return t < key.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (time - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

} // namespace host
