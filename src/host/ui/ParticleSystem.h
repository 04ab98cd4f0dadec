#pragma once
// Burst and looping emitters, simulated here and drawn by the renderer as
// sprites (or discs without a sprite). Particles leave from the object's
// position inside a cone around its local up axis (angle 0: straight up;
// radius: the disc they start from) and fall with gravity. Colour and size
// are multiplied from their start to their end value over each particle's life.
// Play and Stop act on the child systems too (an effect made of several).
// Template fields: "duration", "loop", "playOnAwake", "lifetime" [min, max]
// (or [value]), "speed" [min, max], "size" [min, max], "color", "gravity" (multiplier of
// 9.81 down), "maxParticles", "rate" (per second), "bursts" [time, count, ...],
// "coneAngle", "radius", "colorOverLife" [start colour, end colour],
// "sizeOverLife" [start, end], "worldSpace", "unscaledTime", "sprite", "atlas".
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "host/scene/Component.h"

namespace host {

struct Particle {
    glm::vec3 position{0.0f}; // world space, or the object's local space (see worldSpace)
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 1;        // start size
    glm::vec4 color{1.0f}; // start colour
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem &other);
    const char *TypeName() const override { return "ParticleSystem"; }
    void ReadFields(TemplateFields &f) override;

    struct Settings {
        float duration = 1.0f;
        bool loop = true;
        bool playOnAwake = true;
        glm::vec2 lifetime{1.0f, 1.0f};
        glm::vec2 speed{5.0f, 5.0f};
        glm::vec2 size{1.0f, 1.0f};
        glm::vec4 color{1.0f};
        float gravity = 0;
        int maxParticles = 100;
        float rate = 10;
        std::vector<glm::vec2> bursts; // (time, count)
        float coneAngle = 25.0f;
        float radius = 0;
        glm::vec4 colorStart{1.0f};
        glm::vec4 colorEnd{1.0f};
        float sizeStart = 1.0f;
        float sizeEnd = 1.0f;
        bool worldSpace = false;
        bool unscaledTime = false;
        std::string atlas = "UI";
        std::string sprite;
    };
    Settings settings;

    // Control (children included unless told otherwise)
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false); // stops emitting; live particles finish
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    // Emits `count` particles now (also while stopped).
    void Emit(int count);
    // Advances by dt (Update does it with the frame's game or real time).
    void Simulate(float dt);

    // What the renderer draws
    const std::vector<Particle> &Particles() const { return m_particles; }
    glm::vec4 ColorOf(const Particle &p) const;
    float SizeOf(const Particle &p) const;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    template <class F> void ForSystems(bool withChildren, F &&f);
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitDebt = 0;
    size_t m_nextBurst = 0;
};

} // namespace host
