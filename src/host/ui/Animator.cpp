/*
 * Plays keyframed clips on a GameObject and the objects its tracks name, switching between clips
 * through a small state machine. Step advances the clock, fires the events it passed, writes the
 * pose with Sample and then looks for a transition. A transition goes through Play to Enter, which
 * resolves the track targets again and poses the new state. Listeners run inside Step and may
 * switch state, so Step compares Current with the state it began with. The controller is shared
 * and constant; parameters, time and targets belong to each Animator.
 */
#include "host/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"

namespace host {

namespace {
// Laps of a looping clip whose events one step may fire; the rest of a huge step is skipped.
constexpr int MAX_LAPS_PER_STEP = 8;
} // namespace

// Copies share the controller and start fresh (default state, parameters reset).
Animator::Animator(const Animator &other)
    : ComponentOf<Animator>(other), speed(other.speed), m_controller(other.m_controller) {
    ResetParams();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    ResetParams();
    m_state.clear();
    m_targets.clear();
    // Without a GameObject the state name stays empty, which is what lets a later Awake start the
    // default state.
    if (GetGameObject() != nullptr) {
        Awake(); // a live animator starts its default state at once
    }
}

// Puts every declared parameter back to false. Bools go in first and FindParam returns the first
// match, so a name declared in both lists acts as a bool and SetTrigger on it only warns.
void Animator::ResetParams() {
    m_params.clear();
    if (!m_controller) {
        return;
    }
    for (const std::string &b : m_controller->bools) {
        m_params.push_back({b, false, false});
    }
    for (const std::string &t : m_controller->triggers) {
        m_params.push_back({t, true, false});
    }
}

const AnimState *Animator::Current() const { return m_controller ? m_controller->Find(m_state) : nullptr; }

// Makes state the current one and poses it at time without waiting for the next Step. The name has
// to be set before Sample, which finds its clip through Current. m_targets gets one entry per
// track, null ones included, because Sample pairs the two lists by index; an empty path means the
// animator's own object.
void Animator::Enter(const AnimState &state, float time) {
    m_state = state.name;
    m_time = time;
    m_firstStep = true;
    m_targets.clear();
    GameObject *self = GetGameObject();
    for (const AnimTrack &t : state.tracks) {
        m_targets.push_back(self == nullptr ? nullptr : t.path.empty() ? self : self->Find(t.path));
    }
    Sample();
}

// Starts a state at a fraction of its length: 0.25 of a 2 second clip starts at 0.5. An unknown
// name is logged and leaves the current state playing.
bool Animator::Play(const std::string &state, float normalizedTime) {
    const AnimState *s = m_controller ? m_controller->Find(state) : nullptr;
    if (s == nullptr) {
        Log::Warning("Animator: no state " + state +
                     (GetGameObject() ? " on " + GetGameObject()->Name() : ""));
        return false;
    }
    // NaN would pass through clamp unchanged, so a start that is not finite becomes 0 first.
    float start = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    Enter(*s, start * s->length);
    return true;
}

void Animator::Rewind() {
    if (const AnimState *s = Current()) {
        Enter(*s, 0.0f);
    }
}

float Animator::NormalizedTime() const {
    const AnimState *s = Current();
    return s != nullptr && s->length > 0 ? m_time / s->length : 0.0f;
}

void Animator::Awake() {
    // Only an empty state gets the default, so a state entered before Awake keeps playing. A
    // default name that matches nothing falls back to the first state.
    if (m_state.empty() && m_controller && !m_controller->states.empty()) {
        const AnimState *s = m_controller->Find(m_controller->defaultState);
        Enter(s != nullptr ? *s : m_controller->states.front(), 0.0f);
    }
}

void Animator::Update(float dt) { Step(dt); }

void Animator::Step(float dt) {
    const AnimState *s = Current();
    if (s == nullptr) {
        return;
    }
    // FireEvents leaves out the start of its range, so an event at time 0 needs a start below 0 on
    // the first step after Enter.
    float from = m_firstStep ? -1.0f : m_time;
    m_firstStep = false;
    // std::max also turns a NaN dt into 0, as its comparison fails and the first argument is
    // returned. The check below catches what an infinite dt or a bad speed gives.
    float to = m_time + std::max(0.0f, dt) * speed * s->speed;
    if (!std::isfinite(to)) {
        to = std::isfinite(m_time) ? m_time : 0.0f; // a broken speed or step holds the pose
    }
    bool ended = false;
    if (s->loop && s->length > 0) {
        // Events of every lap passed in this step, then wrap. A huge step (or speed) would spin
        // here for ever once the lap is below float precision: past a few laps, skip the rest.
        for (int lap = 0; to >= s->length; ++lap) {
            // With a length of 1 and a target of 100.25, eight laps fire and leave 92.25, which
            // fmod cuts to 0.25.
            if (lap == MAX_LAPS_PER_STEP) {
                to = std::fmod(to, s->length);
                from = -1.0f;
                break;
            }
            FireEvents(*s, from, s->length);
            if (Current() != s) {
                return; // a listener switched state
            }
            to -= s->length;
            // The next lap also starts below 0, so an event at 0 fires on every lap handled here.
            // With a length of 1, a step from 0.9 to 1.2 fires (0.9, 1] and then (-1, 0.2].
            from = -1.0f;
        }
        FireEvents(*s, from, to);
        m_time = to;
    } else {
        // A finished clip stays at its length. On later steps from equals to, so its events do not
        // repeat, but ended is true again and a transition without conditions is tried each time.
        to = std::min(to, s->length);
        ended = to >= s->length;
        if (to > from) {
            FireEvents(*s, from, to);
        }
        m_time = to;
    }
    if (Current() != s) {
        return;
    }
    // The pose is written before a transition is tried, so a clip's last keys are applied even
    // when the next state does not animate the same properties.
    Sample();
    TryTransitions(ended || (s->loop && NormalizedTime() >= 0.999f));
}

void Animator::FireEvents(const AnimState &state, float from, float to) {
    for (const AnimEvent &e : state.events) {
        if (e.time > from && e.time <= to) {
            Fire(e.name);
        }
    }
}

// Calls the listeners, then the receivers among the object's own components. As the listeners are
// walked in a copy, one added or removed during the calls counts from the next event.
void Animator::Fire(const std::string &name) {
    auto listeners = m_listeners; // a listener may remove itself
    for (auto &[id, fn] : listeners) {
        fn(name);
    }
    if (GameObject *go = GetGameObject()) {
        // The count is read again on each pass because a receiver may add or remove components.
        for (int i = 0; i < go->ComponentCount(); ++i) {
            if (auto *r = dynamic_cast<AnimationEventReceiver *>(go->GetComponentAt(i))) {
                r->OnAnimationEvent(name);
            }
        }
    }
}

void Animator::Sample() {
    const AnimState *s = Current();
    if (s == nullptr) {
        return;
    }
    for (size_t i = 0; i < s->tracks.size() && i < m_targets.size(); ++i) {
        GameObject *target = m_targets[i];
        const AnimTrack &track = s->tracks[i];
        if (target == nullptr || track.keys.empty()) {
            continue;
        }
        glm::vec4 v = SampleTrack(track, m_time);
        Transform &tr = target->GetTransform();
        switch (track.property) {
        case AnimProperty::LocalPosition:
            tr.SetLocalPosition(glm::vec3(v));
            break;
        case AnimProperty::LocalEuler:
            tr.SetLocalEulerAngles(glm::vec3(v));
            break;
        case AnimProperty::LocalScale:
            tr.SetLocalScale(glm::vec3(v));
            break;
        case AnimProperty::Alpha:
            // A CanvasGroup takes precedence over a Graphic on the same object; with neither, the
            // track has no effect.
            if (auto *g = target->GetComponent<CanvasGroup>()) {
                g->SetAlpha(v.x);
            } else if (auto *gr = target->GetComponent<Graphic>()) {
                gr->SetAlpha(v.x);
            }
            break;
        case AnimProperty::Color:
            if (auto *gr = target->GetComponent<Graphic>()) {
                gr->SetColor(v);
            }
            break;
        }
    }
}

// Takes at most one transition, the first in the controller's list that passes, so list order is
// priority.
bool Animator::TryTransitions(bool clipEnded) {
    if (!m_controller) {
        return false;
    }
    for (const AnimTransition &t : m_controller->transitions) {
        // "Any" leaves out transitions into the current state; otherwise a bool that stays true
        // would restart that state on every step. A transition that names its own state as source
        // may still restart it.
        bool fromHere = t.from == m_state || (t.from == "Any" && t.to != m_state);
        if (!fromHere) {
            continue;
        }
        // Without conditions a transition waits for the clip's end; with conditions it can fire in
        // the middle of a clip.
        bool ok = t.conditions.empty() ? clipEnded : true;
        for (const AnimCondition &c : t.conditions) {
            Param *p = FindParam(c.parameter);
            // An unknown parameter fails its condition, IfFalse included. That is why the lookup
            // in the clearing loop below needs no null check.
            bool holds = p != nullptr && (c.kind == AnimCondition::Kind::IfFalse ? !p->value : p->value);
            ok = ok && holds;
        }
        if (!ok) {
            continue;
        }
        // Triggers are cleared only after all conditions hold, so a trigger stays set while
        // another condition of its transition is still false.
        for (const AnimCondition &c : t.conditions) {
            if (c.kind == AnimCondition::Kind::Trigger) {
                FindParam(c.parameter)->value = false; // a trigger is used up by the transition it fires
            }
        }
        Play(t.to);
        return true;
    }
    return false;
}

Animator::Param *Animator::FindParam(const std::string &name) {
    for (Param &p : m_params) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

void Animator::SetBool(const std::string &name, bool value) {
    Param *p = FindParam(name);
    if (p == nullptr || p->trigger) {
        Log::Warning("Animator: no bool parameter " + name);
        return;
    }
    p->value = value;
}

bool Animator::GetBool(const std::string &name) const {
    for (const Param &p : m_params) {
        if (p.name == name && !p.trigger) {
            return p.value;
        }
    }
    return false;
}

// The trigger stays set until a transition uses it, ResetTrigger clears it or the parameters are
// reset, so it may be set before the state that waits for it is reached.
void Animator::SetTrigger(const std::string &name) {
    Param *p = FindParam(name);
    if (p == nullptr || !p->trigger) {
        Log::Warning("Animator: no trigger parameter " + name);
        return;
    }
    p->value = true;
}

void Animator::ResetTrigger(const std::string &name) {
    if (Param *p = FindParam(name); p != nullptr && p->trigger) {
        p->value = false;
    }
}

// Returns the id that RemoveEventListener takes. The counter only goes up, so a removed listener's
// id is not handed out again.
int Animator::AddEventListener(std::function<void(std::string_view)> listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(m_listeners, [id](const auto &l) { return l.first == id; });
}

// --- template

namespace {

// Reads one track from a key of the form path:property. "Panel/Icon:alpha" animates the alpha of
// Panel/Icon, and plain "alpha" that of the animator's own object. The last colon splits the key,
// so a path may contain colons itself.
bool ParseTrack(TemplateFields &f, const std::string &key, AnimTrack &track) {
    size_t colon = key.rfind(':');
    std::string prop = colon == std::string::npos ? key : key.substr(colon + 1);
    track.path = colon == std::string::npos ? std::string() : key.substr(0, colon);
    // Numbers per key, counting the time: an alpha list of 0, 0, 0.5, 1 holds two keys, value 0 at
    // time 0 and value 1 at time 0.5.
    size_t stride = 4;
    if (prop == "position") {
        track.property = AnimProperty::LocalPosition;
    } else if (prop == "rotation") {
        track.property = AnimProperty::LocalEuler;
    } else if (prop == "scale") {
        track.property = AnimProperty::LocalScale;
    } else if (prop == "alpha") {
        track.property = AnimProperty::Alpha;
        stride = 2;
    } else if (prop == "color") {
        track.property = AnimProperty::Color;
        stride = 5;
    } else {
        f.Error(key, "unknown track property \"" + prop + "\" (position, rotation, scale, alpha, color)");
        return false;
    }
    std::vector<float> flat;
    if (!f.Get(key, flat)) {
        return false;
    }
    if (flat.empty() || flat.size() % stride != 0) {
        f.Error(key, "expected keys of " + std::to_string(stride) + " numbers (time first)");
        return false;
    }
    for (size_t i = 0; i < flat.size(); i += stride) {
        AnimKey k;
        k.time = flat[i];
        for (size_t j = 1; j < stride; ++j) {
            k.value[static_cast<int>(j - 1)] = flat[i + j];
        }
        track.keys.push_back(k);
    }
    // Keys may be written in any order; those with equal times keep the order they were written
    // in.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey &a, const AnimKey &b) { return a.time < b.time; });
    return true;
}

} // namespace

void Animator::ReadFields(TemplateFields &f) {
    // Other animators may share the current controller, so the fields are read into a private copy
    // that starts from its contents.
    auto controller =
        std::make_shared<AnimatorController>(m_controller ? *m_controller : AnimatorController{});
    f.Get("speed", speed);
    f.Get("default", controller->defaultState);
    f.Get("bools", controller->bools);
    f.Get("triggers", controller->triggers);
    std::vector<std::string> transitions;
    if (f.Get("transitions", transitions)) {
        for (const std::string &t : transitions) {
            if (!controller->AddTransition(t)) {
                f.Error("transitions", "bad transition \"" + t + "\" (From>To?cond&cond)");
            }
        }
    }
    f.GetObject("states", [&](TemplateFields &states) {
        for (const std::string &name : states.UnreadKeys()) {
            AnimState state;
            state.name = name;
            states.GetObject(name, [&](TemplateFields &sf) {
                sf.Get("length", state.length);
                sf.Get("loop", state.loop);
                sf.Get("speed", state.speed);
                sf.GetObject("tracks", [&](TemplateFields &tf) {
                    for (const std::string &key : tf.UnreadKeys()) {
                        AnimTrack track;
                        if (ParseTrack(tf, key, track)) {
                            state.tracks.push_back(std::move(track));
                        }
                    }
                });
                sf.GetObject("events", [&](TemplateFields &ef) {
                    for (const std::string &key : ef.UnreadKeys()) {
                        AnimEvent e;
                        e.name = key;
                        // The key is the event's name and the value its time in the clip, on the
                        // same scale as length.
                        if (ef.Get(key, e.time)) {
                            state.events.push_back(e);
                        }
                    }
                });
            });
            // A negative length becomes 0. Such a clip takes the path without laps in Step even
            // when it loops, as there is nothing to wrap by.
            state.length = std::max(0.0f, state.length);
            // A state of the same name is replaced whole, not merged, and moves to the end of the
            // list. That can change which state is first, the one Awake falls back to.
            std::erase_if(controller->states, [&](const AnimState &s) { return s.name == name; });
            controller->states.push_back(std::move(state));
        }
    });
    // This comes last because it resets the parameters and, on a live animator, enters the default
    // state at once, which needs the finished states.
    SetController(std::move(controller));
}

} // namespace host
