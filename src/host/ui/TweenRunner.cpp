/*
 * Runs all tweens from one pool of slots, which Tween handles name by index and generation. A
 * creation method reads the target's current value and calls Start; each Update then advances the
 * clock, eases the progress and lets Apply write the value to the target, until Finish sets the
 * end value, frees the slot and runs the completion. Setters and completions may start tweens,
 * which can move the slots in memory, so no Slot reference may be used across such a call.
 * TweenLink ties slots to their object's lifetime.
 */
#include "host/ui/TweenRunner.h"

#include <algorithm>
#include <glm/common.hpp>

#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/TweenLink.h"

namespace host {

// Slots hold raw pointers to the object's components, so they must be freed before the object is
// gone. The count spares objects without live tweens the scan over all slots.
TweenLink::~TweenLink() {
    if (liveTweens > 0) {
        TweenRunner::Main().KillLink(this);
    }
}

// --- handle

bool Tween::IsActive() const { return TweenRunner::Main().Get(*this) != nullptr; }

Tween &Tween::SetEase(Ease ease) {
    if (auto *s = TweenRunner::Main().Get(*this)) {
        s->ease = ease;
    }
    return *this;
}

Tween &Tween::SetUnscaled(bool unscaled) {
    if (auto *s = TweenRunner::Main().Get(*this)) {
        s->unscaled = unscaled;
    }
    return *this;
}

Tween &Tween::SetDelay(float seconds) {
    if (auto *s = TweenRunner::Main().Get(*this)) {
        // Replaces whatever delay is left. Set on a tween already under way, it holds the tween at
        // its current value until the delay runs out.
        s->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween &Tween::OnComplete(std::function<void()> callback) {
    if (auto *s = TweenRunner::Main().Get(*this)) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    TweenRunner &r = TweenRunner::Main();
    // Finish takes a bare index and checks no generation, so a stale handle must be stopped here
    // or it would end the slot's next tween.
    if (r.Get(*this) != nullptr) {
        r.Finish(m_index, complete);
    }
}

float Tween::Elapsed() const {
    const auto *s = TweenRunner::Main().Get(*this);
    return s != nullptr ? s->elapsed : 0.0f;
}

float Tween::Duration() const {
    const auto *s = TweenRunner::Main().Get(*this);
    return s != nullptr ? s->duration : 0.0f;
}

// --- runner

TweenRunner &TweenRunner::Main() {
    // Never deleted, so a TweenLink destroyed during static destruction still finds the runner.
    static TweenRunner *runner = new TweenRunner();
    return *runner;
}

// Returns the slot only while it still runs the tween this handle was made for. The pointer is
// good until the next Start, which may grow m_slots.
TweenRunner::Slot *TweenRunner::Get(const Tween &t) {
    if (t.m_generation == 0 || t.m_index >= m_slots.size()) {
        return nullptr;
    }
    Slot &s = m_slots[t.m_index];
    return s.active && s.generation == t.m_generation ? &s : nullptr;
}

const TweenRunner::Slot *TweenRunner::Get(const Tween &t) const {
    return const_cast<TweenRunner *>(this)->Get(t);
}

Tween TweenRunner::Start(Kind kind, Component *target, const glm::vec4 &from, const glm::vec4 &to,
                         float duration) {
    // Reuse the slot freed last, and grow the pool only when none is free. Start leaves
    // onComplete, setter and path as they are, so whoever frees a slot must have cleared the two
    // callbacks; Path() rebuilds the path.
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot &s = m_slots[index];
    s.active = true;
    // Without this mark, a tween started by a callback in a slot further on would already advance
    // in the running pass.
    s.fresh = m_updating;
    if (m_updating) {
        m_fresh.push_back(index);
    }
    s.unscaled = false;
    s.kind = kind;
    s.ease = DEFAULT_EASE;
    s.target = target;
    s.link = nullptr;
    s.from = from;
    s.to = to;
    s.duration = std::max(0.0f, duration);
    s.elapsed = 0;
    s.delay = 0;
    // The first tween on an object adds its TweenLink; later ones share it and raise its count,
    // which Free lowers again.
    if (target != nullptr && target->GetGameObject() != nullptr) {
        GameObject *go = target->GetGameObject();
        auto *link = go->GetComponent<TweenLink>();
        s.link = link != nullptr ? link : go->AddComponent<TweenLink>();
        ++s.link->liveTweens;
    }
    ++m_active;
    return Tween(index, s.generation);
}

void TweenRunner::Free(Slot &s) {
    s.active = false;
    // The new generation makes every handle to the old tween stale. After 4294967295 the counter
    // wraps to 0, which Get treats as no tween, so it skips to 1.
    ++s.generation;
    if (s.generation == 0) {
        s.generation = 1;
    }
    if (s.link != nullptr) {
        --s.link->liveTweens;
    }
    s.link = nullptr;
    s.target = nullptr;
    s.setter = nullptr;
    --m_active;
    // The index comes from the slot's address, so `s` must be an element of m_slots, not a copy.
    m_free.push_back(static_cast<uint32_t>(&s - m_slots.data()));
}

void TweenRunner::Finish(uint32_t index, bool runCompletion) {
    std::function<void()> done;
    if (runCompletion) {
        // A float setter may start tweens and move the slots: look the slot up again after it.
        Apply(m_slots[index], 1.0f);
        done = std::move(m_slots[index].onComplete);
    }
    Slot &s = m_slots[index];
    s.onComplete = nullptr;
    // Free before the completion runs: the callback then sees its own tween as inactive and may
    // reuse this slot.
    Free(s);
    if (done) {
        done(); // may start tweens (and grow the slots): nothing of `s` is used after this
    }
}

void TweenRunner::KillLink(TweenLink *link) {
    for (Slot &s : m_slots) {
        if (s.active && s.link == link) {
            // Start does not reset onComplete, so one left here would fire for the slot's next
            // tween.
            s.onComplete = nullptr;
            Free(s);
        }
    }
}

// Compares pointers without following them, so it also works while the component is being
// destroyed.
void TweenRunner::KillTarget(const Component *target) {
    if (m_active == 0) {
        return;
    }
    for (Slot &s : m_slots) {
        if (s.active && s.target == target) {
            s.onComplete = nullptr;
            Free(s);
        }
    }
}

int TweenRunner::KillAll(const GameObject *object) {
    int killed = 0;
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        Slot &s = m_slots[i];
        // Float tweens have no target and are passed over.
        if (s.active && s.target != nullptr && s.target->GetGameObject() == object) {
            s.onComplete = nullptr;
            Free(s);
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::Apply(Slot &s, float e) {
    // Single-value kinds carry their number in x: from 10 to 30 at e = 0.25 gives 15.
    glm::vec4 v = s.from + (s.to - s.from) * e;
    // Only the transform kinds hold a Transform.
    const bool onTransform =
        s.kind != Kind::FadeGroup && s.kind != Kind::FadeGraphic && s.kind != Kind::Float;
    // The cast is unchecked. A new kind whose target is not a Transform must be added to the
    // exclusions above.
    auto *tr = onTransform ? static_cast<Transform *>(s.target) : nullptr;
    switch (s.kind) {
    case Kind::Move:
        tr->SetPosition(glm::vec3(v));
        break;
    case Kind::LocalMove:
        tr->SetLocalPosition(glm::vec3(v));
        break;
    case Kind::LocalX: {
        // The other two axes are read afresh each time, so separate X, Y and Z tweens can run on
        // one transform together.
        glm::vec3 p = tr->LocalPosition();
        tr->SetLocalPosition({v.x, p.y, p.z});
        break;
    }
    case Kind::LocalY: {
        glm::vec3 p = tr->LocalPosition();
        tr->SetLocalPosition({p.x, v.x, p.z});
        break;
    }
    case Kind::LocalZ: {
        glm::vec3 p = tr->LocalPosition();
        tr->SetLocalPosition({p.x, p.y, v.x});
        break;
    }
    case Kind::Scale:
        tr->SetLocalScale(glm::vec3(v));
        break;
    case Kind::Rotate:
        tr->SetLocalEulerAngles(glm::vec3(v));
        break;
    case Kind::Path:
        // Here the interpolated value is unused; the eased progress itself is the position along
        // the curve.
        tr->SetPosition(s.path.Evaluate(e));
        break;
    case Kind::FadeGroup:
        static_cast<CanvasGroup *>(s.target)->SetAlpha(v.x);
        break;
    case Kind::FadeGraphic:
        static_cast<Graphic *>(s.target)->SetAlpha(v.x);
        break;
    case Kind::Float:
        CallSetter(s, v.x);
        break;
    }
}

void TweenRunner::CallSetter(Slot &s, float value) {
    if (!s.setter) {
        return;
    }
    // The setter may start tweens, which can move every slot (and the setter
    // itself) in memory: call it from here and put it back if its tween lives on.
    const auto index = static_cast<uint32_t>(&s - m_slots.data());
    const uint32_t generation = s.generation;
    std::function<void(float)> setter = std::move(s.setter);
    // A moved-from std::function may still hold something; the `!again.setter` test below needs it
    // empty.
    s.setter = nullptr;
    setter(value);
    Slot &again = m_slots[index];
    // An unchanged generation shows that the slot still runs the same tween. Otherwise the setter
    // is dropped with the local.
    if (again.active && again.generation == generation && !again.setter) {
        again.setter = std::move(setter);
    }
}

void TweenRunner::Update() {
    GameTime &time = Services::Get().Time();
    Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens started by completions during this pass begin next frame, whichever slot they reuse.
    size_t count = m_slots.size();
    m_updating = true;
    for (uint32_t i = 0; i < count; ++i) {
        // Looked up anew each round, because a callback in the previous one may have moved the
        // slots.
        Slot &s = m_slots[i];
        if (!s.active || s.fresh) {
            continue;
        }
        float dt = s.unscaled ? unscaledDeltaTime : deltaTime;
        // Time beyond the delay goes to the tween: with 0.1 s left and a 0.25 s frame, 0.15 s
        // counts as elapsed. Until then the target is not touched.
        if (s.delay > 0) {
            float used = std::min(s.delay, dt);
            s.delay -= used;
            dt -= used;
            if (s.delay > 0) {
                continue;
            }
        }
        s.elapsed += dt;
        // This also catches a duration of 0, which would otherwise divide by zero below.
        if (s.elapsed >= s.duration - 1e-5f) { // float sums of frame times land a hair short
            s.elapsed = s.duration;
            Finish(i, true);
            continue;
        }
        Apply(s, EaseValue(s.ease, s.elapsed / s.duration));
    }
    m_updating = false;
    for (uint32_t i : m_fresh) {
        // Slots killed since they were started are listed too, since Free leaves the mark set.
        m_slots[i].fresh = false;
    }
    m_fresh.clear();
}

// --- creation

namespace {
glm::vec4 V(const glm::vec3 &v) { return {v, 0.0f}; }
glm::vec4 F(float f) { return {f, 0.0f, 0.0f, 0.0f}; }
} // namespace

// The start value is read at this call, not when a delay ends, so movement during the delay is
// overwritten by the first step.
Tween TweenRunner::Move(Transform &t, const glm::vec3 &to, float d) {
    return Start(Kind::Move, &t, V(t.Position()), V(to), d);
}
Tween TweenRunner::LocalMove(Transform &t, const glm::vec3 &to, float d) {
    return Start(Kind::LocalMove, &t, V(t.LocalPosition()), V(to), d);
}
Tween TweenRunner::LocalMoveX(Transform &t, float to, float d) {
    return Start(Kind::LocalX, &t, F(t.LocalPosition().x), F(to), d);
}
Tween TweenRunner::LocalMoveY(Transform &t, float to, float d) {
    return Start(Kind::LocalY, &t, F(t.LocalPosition().y), F(to), d);
}
Tween TweenRunner::LocalMoveZ(Transform &t, float to, float d) {
    return Start(Kind::LocalZ, &t, F(t.LocalPosition().z), F(to), d);
}
Tween TweenRunner::Scale(Transform &t, const glm::vec3 &to, float d) {
    return Start(Kind::Scale, &t, V(t.LocalScale()), V(to), d);
}
Tween TweenRunner::Rotate(Transform &t, const glm::vec3 &delta, float d) {
    glm::vec3 from = t.LocalEulerAngles();
    // The sum is not wrapped: an angle read as 350 with a delta of 20 runs to 370, turning 20
    // degrees forward rather than 340 back.
    return Start(Kind::Rotate, &t, V(from), V(from + delta), d);
}

Tween TweenRunner::Path(Transform &t, std::span<const glm::vec3> points, float d, int resolution) {
    // From 0 to 1 is only a placeholder, as Apply evaluates the path instead.
    Tween handle = Start(Kind::Path, &t, glm::vec4(0.0f), F(1.0f), d);
    Slot &s = m_slots[handle.m_index];
    std::vector<glm::vec3> all;
    all.reserve(points.size() + 1);
    // The current position becomes the first point, so the curve starts where the object stands.
    all.push_back(t.Position());
    all.insert(all.end(), points.begin(), points.end());
    s.path.Build(all, resolution);
    return handle;
}

Tween TweenRunner::Fade(CanvasGroup &g, float to, float d) {
    return Start(Kind::FadeGroup, &g, F(g.Alpha()), F(to), d);
}
Tween TweenRunner::Fade(Graphic &g, float to, float d) {
    return Start(Kind::FadeGraphic, &g, F(g.Color().a), F(to), d);
}

Tween TweenRunner::Float(float from, float to, float d, std::function<void(float)> setter) {
    // With no target there is no TweenLink, so destroying an object does not stop this tween. If
    // the setter captures something that can go away, its owner must Kill the handle first.
    Tween handle = Start(Kind::Float, nullptr, F(from), F(to), d);
    m_slots[handle.m_index].setter = std::move(setter);
    return handle;
}

} // namespace host
