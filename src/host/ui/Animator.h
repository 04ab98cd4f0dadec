#pragma once
// Plays an AnimatorController on its object: the current state's tracks are
// sampled every frame (game time x speed), events fire when the clip time
// passes them (an event at the clip's end fires once as a one-shot clip
// finishes), and transitions switch states when their conditions hold (at once,
// no blending). Events go to the listeners added here and to every
// AnimationEventReceiver component on the animator's object.
// Template fields: "default" (state name), "speed", "bools" [names],
// "triggers" [names], "transitions" ["From>To?cond&cond", ...], "states":
// {"Show": {"length": 1, "loop": false, "speed": 1,
//           "tracks": {"path:scale": [t, x, y, z, t, x, y, z, ...],
//                      "path:position"/"path:rotation" (4 numbers a key),
//                      "path:alpha" (2 a key), "path:color" (5 a key)},
//           "events": {"OnShowFinish": 1.0}}}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Component.h"
#include "host/ui/AnimatorController.h"

namespace host {

class GameObject;

// A component that wants the animation events of an Animator on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    Animator(const Animator &other);
    const char *TypeName() const override { return "Animator"; }
    void ReadFields(TemplateFields &f) override;

    // Data
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController *Controller() const { return m_controller.get(); }

    // Playback
    // Starts `state` from normalizedTime (0 = its start); false (and a warning) for an unknown state.
    bool Play(const std::string &state, float normalizedTime = 0.0f);
    // Back to the start of the current state.
    void Rewind();
    const std::string &CurrentState() const { return m_state; }
    float StateTime() const { return m_time; }
    float NormalizedTime() const;
    float speed = 1.0f;
    // Advances by dt seconds (Update does this with the frame's game time).
    void Step(float dt);

    // Parameters (unknown names log a warning and do nothing)
    void SetBool(const std::string &name, bool value);
    bool GetBool(const std::string &name) const;
    void SetTrigger(const std::string &name);
    void ResetTrigger(const std::string &name);

    // Events
    int AddEventListener(std::function<void(std::string_view)> listener);
    void RemoveEventListener(int id);

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    struct Param {
        std::string name;
        bool trigger = false;
        bool value = false;
    };
    Param *FindParam(const std::string &name);
    const AnimState *Current() const;
    void Enter(const AnimState &state, float time);
    void FireEvents(const AnimState &state, float from, float to);
    void Fire(const std::string &name);
    void Sample();
    bool TryTransitions(bool clipEnded);
    void ResetParams();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Param> m_params;
    std::string m_state;
    float m_time = 0;
    bool m_firstStep = false;            // events at time 0 fire on the first step
    std::vector<GameObject *> m_targets; // per track of the current state, resolved on entry
    std::vector<std::pair<int, std::function<void(std::string_view)>>> m_listeners;
    int m_nextListener = 1;
};

} // namespace host
