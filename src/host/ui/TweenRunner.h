#pragma once
// Tweens in the style of the common tweening libraries: move, local move and
// its single axes, scale, rotate by an Euler delta, path along a Catmull-Rom
// curve, fade of canvas groups and graphics (images, texts), and a plain float.
// Each starts from the target's current value, lasts `duration` seconds, eases
// with OutQuad unless told otherwise and runs on game time unless SetUnscaled.
//
// Storage is pooled: tweens live in reused slots (paths keep their buffers),
// so a steady stream of tweens allocates nothing after warm-up beyond the
// completion callbacks. A tween whose target object is destroyed dies with it
// (no completion). Completions run inside Update, after the final value is set.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "host/ui/CatmullRomPath.h"
#include "host/ui/Easing.h"
#include "host/ui/Tween.h"

namespace host {

class Transform;
class CanvasGroup;
class Graphic;
class Component;
class TweenLink;

class TweenRunner {
public:
    static TweenRunner &Main();

    // Frame: game-time tweens advance by the frame's DeltaTime, unscaled ones by UnscaledDeltaTime.
    void Update();
    void Update(float deltaTime, float unscaledDeltaTime);

    // Transform tweens
    Tween Move(Transform &target, const glm::vec3 &to, float duration);
    Tween LocalMove(Transform &target, const glm::vec3 &to, float duration);
    Tween LocalMoveX(Transform &target, float to, float duration);
    Tween LocalMoveY(Transform &target, float to, float duration);
    Tween LocalMoveZ(Transform &target, float to, float duration);
    Tween Scale(Transform &target, const glm::vec3 &to, float duration);
    Tween Scale(Transform &target, float to, float duration) {
        return Scale(target, glm::vec3(to), duration);
    }
    Tween Rotate(Transform &target, const glm::vec3 &eulerDelta, float duration); // local Euler angles
    // World-space path from the current position through `points`; resolution per segment.
    Tween Path(Transform &target, std::span<const glm::vec3> points, float duration, int resolution = 10);

    // Fades (alpha to `to`)
    Tween Fade(CanvasGroup &target, float to, float duration);
    Tween Fade(Graphic &target, float to, float duration);

    // A value from `from` to `to`, handed to `setter` every frame.
    Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween on the object's components (no completions).
    int KillAll(const class GameObject *object);
    // Kills the tweens of one component; its destructor calls this.
    void KillTarget(const Component *target);
    int ActiveCount() const { return m_active; }
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

private:
    friend class Tween;
    friend class TweenLink;
    enum class Kind {
        Move,
        LocalMove,
        LocalX,
        LocalY,
        LocalZ,
        Scale,
        Rotate,
        Path,
        FadeGroup,
        FadeGraphic,
        Float
    };
    struct Slot {
        uint32_t generation = 1;
        bool active = false;
        bool fresh = false; // started during an Update pass: begins with the next one
        bool unscaled = false;
        Kind kind = Kind::Float;
        Ease ease = DEFAULT_EASE;
        Component *target = nullptr;
        TweenLink *link = nullptr;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        std::function<void()> onComplete;
        std::function<void(float)> setter;
        CatmullRomPath path;
    };

    TweenRunner() = default;
    Tween Start(Kind kind, Component *target, const glm::vec4 &from, const glm::vec4 &to, float duration);
    Slot *Get(const Tween &t);
    const Slot *Get(const Tween &t) const;
    void Apply(Slot &s, float eased);
    void CallSetter(Slot &s, float value);
    void Finish(uint32_t index, bool runCompletion);
    void Free(Slot &s);
    void KillLink(TweenLink *link);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    int m_active = 0;
    bool m_updating = false;
    std::vector<uint32_t> m_fresh; // slots started during the current pass
};

} // namespace host
