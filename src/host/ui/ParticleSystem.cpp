/*
 * Emits particles from a clock, moves them and drops them when their life is over. Simulate drives
 * it all: it fires due bursts, turns the rate into whole particles, then integrates every live
 * particle, including those just emitted. Play, Stop and Clear reach the systems of the child
 * objects through one shared walk. Particles store their start colour and size; ColorOf and SizeOf
 * work out the current values on demand.
 */
#include "host/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "host/GameTime.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"
#include "host/ui/UiColor.h"

namespace host {

namespace {
// No template may ask for more than this per system (a typo of a few zeros would eat the memory).
constexpr int MAX_PARTICLES = 10000;

// An equal or reversed range returns its first value without drawing a random number.
float Between(const glm::vec2 &range) {
    return range.x >= range.y ? range.x : Services::Get().Rng().Range(range.x, range.y);
}
} // namespace

// A copy is a fresh, stopped system with the same settings.
ParticleSystem::ParticleSystem(const ParticleSystem &other)
    : ComponentOf<ParticleSystem>(other), settings(other.settings) {}

namespace {
// Depth first, the object before its children, inactive ones included; no list is built,
// so playing an effect allocates nothing.
template <class F> void EachSystemIn(GameObject &object, F &f) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (auto *ps = dynamic_cast<ParticleSystem *>(object.GetComponentAt(i))) {
            f(*ps);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        EachSystemIn(*object.GetChild(i), f);
    }
}
} // namespace

template <class F> void ParticleSystem::ForSystems(bool withChildren, F &&f) {
    // With children, the walk starts at this object, so other systems on the same object are
    // reached too.
    if (!withChildren || GetGameObject() == nullptr) {
        f(*this);
        return;
    }
    EachSystemIn(*GetGameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem &ps) {
        // Restarts the clock and the bursts but keeps particles that are still alive.
        ps.m_playing = true;
        ps.m_time = 0;
        ps.m_emitDebt = 0;
        ps.m_nextBurst = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem &ps) {
        ps.m_playing = false;
        if (clear) {
            ps.m_particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem &ps) { ps.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    const Settings &s = settings;
    Transform *tr = GetGameObject() != nullptr ? &GetGameObject()->GetTransform() : nullptr;
    Random &rng = Services::Get().Rng();
    // At the cap the remaining particles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < std::max(0, s.maxParticles); ++i) {
        // A direction inside the cone around +Y, and a start point on the disc below it.
        float yaw = rng.Range(0.0f, 6.2831853f);
        float tilt = glm::radians(rng.Range(0.0f, std::max(0.0f, s.coneAngle)));
        glm::vec3 dir{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
        // The square root spreads start points evenly over the disc's area: a draw of 0.25 gives
        // half the radius, which encloses a quarter of the area. Sharing the yaw with the
        // direction makes particles fan outwards.
        float r = s.radius * std::sqrt(rng.Value());
        glm::vec3 start{r * std::cos(yaw), 0.0f, r * std::sin(yaw)};
        Particle p;
        // The minimum keeps the division by lifetime in ColorOf and SizeOf from dividing by zero.
        p.lifetime = std::max(0.01f, Between(s.lifetime));
        p.size = Between(s.size);
        p.color = s.color;
        p.velocity = dir * Between(s.speed);
        p.position = start;
        if (s.worldSpace && tr != nullptr) {
            // Converted once at birth, so world-space particles stay behind when the object moves
            // on.
            p.position = tr->TransformPoint(start);
            p.velocity = tr->TransformDirection(p.velocity);
        }
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is caught too.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return; // nothing to do, or a broken step that would poison the clock
    }
    const Settings &s = settings;
    if (m_playing) {
        float before = m_time;
        m_time += dt;
        // A single run emits only up to its duration: with duration 1, clock 0.9 and a step of
        // 0.3, emission covers 0.1 seconds.
        float end = s.loop ? m_time : std::min(m_time, s.duration);
        // Bursts that fall in this step (each loop of the duration starts them over).
        while (m_nextBurst < s.bursts.size() && s.bursts[m_nextBurst].x <= end) {
            Emit(static_cast<int>(s.bursts[m_nextBurst].y));
            ++m_nextBurst;
        }
        // Fractions carry over between steps: rate 10 at 0.016 seconds adds 0.16, so the first
        // particle leaves on the seventh step.
        m_emitDebt += s.rate * (end - std::min(before, end));
        // A broken rate or a long step asks for more than fits; never more than the cap at once.
        const float cap = static_cast<float>(std::max(0, s.maxParticles));
        // The comparison is false for NaN, which resets the debt to 0; the cap also keeps the cast
        // to int in range.
        m_emitDebt = m_emitDebt >= 0 ? std::min(m_emitDebt, cap) : 0.0f;
        int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        Emit(n);
        if (s.loop && s.duration > 0 && m_time >= s.duration) {
            // Keeps the overshoot, so loops do not drift: 1.2 with duration 1 continues at 0.2. A
            // burst at 0.1 then fires in the next step, as its time is already past.
            m_time = std::fmod(m_time, s.duration);
            m_nextBurst = 0;
        } else if (!s.loop && m_time >= s.duration) {
            // Ends emission only; the code below still moves the live particles.
            m_playing = false;
        }
    }
    // Acts in the particles' own space: without worldSpace it pulls along the object's local down
    // axis.
    glm::vec3 g{0.0f, -9.81f * s.gravity, 0.0f};
    for (Particle &p : m_particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle &p) { return p.age >= p.lifetime; });
}

glm::vec4 ParticleSystem::ColorOf(const Particle &p) const {
    // Halfway through its life, a particle with an end alpha of 0 and a start alpha of 1 has its
    // alpha halved.
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.color * (settings.colorStart + (settings.colorEnd - settings.colorStart) * t);
}

float ParticleSystem::SizeOf(const Particle &p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t);
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) {
        // Children are left out because each child system decides by its own playOnAwake.
        Play(false);
    }
}

void ParticleSystem::Update(float dt) {
    // With unscaledTime the passed step is ignored in favour of the real frame time.
    Simulate(settings.unscaledTime ? Services::Get().Time().UnscaledDeltaTime() : dt);
}

void ParticleSystem::ReadFields(TemplateFields &f) {
    Settings &s = settings;
    f.Get("duration", s.duration);
    f.Get("loop", s.loop);
    f.Get("playOnAwake", s.playOnAwake);
    auto range = [&](const char *key, glm::vec2 &out) {
        std::vector<float> v;
        if (!f.Get(key, v)) {
            return;
        }
        if (v.size() == 1 || v.size() == 2) {
            // A single value becomes both ends, which Between returns unchanged.
            out = {v[0], v.back()};
        } else {
            f.Error(key, "expected [value] or [min, max]");
        }
    };
    range("lifetime", s.lifetime);
    range("speed", s.speed);
    range("size", s.size);
    f.GetColor("color", s.color);
    f.Get("gravity", s.gravity);
    f.Get("maxParticles", s.maxParticles);
    // Applies to template values only; a limit set from code is not held to MAX_PARTICLES.
    s.maxParticles = std::clamp(s.maxParticles, 0, MAX_PARTICLES);
    f.Get("rate", s.rate);
    std::vector<float> bursts;
    if (f.Get("bursts", bursts)) {
        if (bursts.size() % 2 != 0) {
            f.Error("bursts", "expected [time, count, time, count, ...]");
        } else {
            s.bursts.clear();
            for (size_t i = 0; i < bursts.size(); i += 2) {
                s.bursts.push_back({bursts[i], bursts[i + 1]});
            }
            // Simulate stops at the first burst not yet due, so the list must be in time order:
            // [0.5, 10, 0, 20] becomes (0, 20), (0.5, 10). Code that fills settings.bursts itself
            // must keep that order.
            std::sort(s.bursts.begin(), s.bursts.end(), [](auto a, auto b) { return a.x < b.x; });
        }
    }
    f.Get("coneAngle", s.coneAngle);
    f.Get("radius", s.radius);
    std::vector<std::string> colors;
    if (f.Get("colorOverLife", colors)) {
        if (colors.size() != 2 || !ParseColor(colors[0], s.colorStart) ||
            !ParseColor(colors[1], s.colorEnd)) {
            f.Error("colorOverLife", "expected [\"#RRGGBBAA\", \"#RRGGBBAA\"]");
        }
    }
    std::vector<float> sizes;
    if (f.Get("sizeOverLife", sizes)) {
        if (sizes.size() == 2) {
            s.sizeStart = sizes[0];
            s.sizeEnd = sizes[1];
        } else {
            f.Error("sizeOverLife", "expected [start, end]");
        }
    }
    f.Get("worldSpace", s.worldSpace);
    f.Get("unscaledTime", s.unscaledTime);
    f.Get("sprite", s.sprite);
    f.Get("atlas", s.atlas);
}

} // namespace host
