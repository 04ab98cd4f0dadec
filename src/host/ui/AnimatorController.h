#pragma once
// The data an Animator plays: named states, each a clip of keyframed tracks
// (local position, Euler angles, scale, alpha, colour of the object at a path
// below the animator), events at clip times, bool and trigger parameters and
// the transitions between states. Shared read-only by every copy of a template.
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class AnimProperty { LocalPosition, LocalEuler, LocalScale, Alpha, Color };

struct AnimKey {
    float time = 0;
    glm::vec4 value{0.0f};
};

struct AnimTrack {
    std::string path; // below the animator's object; empty for the object itself
    AnimProperty property = AnimProperty::LocalScale;
    std::vector<AnimKey> keys; // by time
};

struct AnimEvent {
    float time = 0;
    std::string name;
};

struct AnimState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

struct AnimCondition {
    enum class Kind { IfTrue, IfFalse, Trigger };
    std::string parameter;
    Kind kind = Kind::IfTrue;
};

struct AnimTransition {
    std::string from; // "Any" for every state but `to`
    std::string to;
    // All must hold. Without conditions the transition waits for the end of the clip.
    std::vector<AnimCondition> conditions;
};

struct AnimatorController {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::string defaultState; // empty: the first state

    const AnimState *Find(const std::string &name) const;
    // "From>To" with an optional "?cond" list joined by '&': "Eating" (bool true),
    // "!Eating" (bool false), "#show" (trigger). False for a malformed text.
    bool AddTransition(const std::string &text);
};

// Keyframe value at a time (clamped to the first and last key; linear between keys).
glm::vec4 SampleTrack(const AnimTrack &track, float time);

} // namespace host
