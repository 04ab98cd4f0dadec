/*
 * Builds the default services on first use and hands out references to them, while the setters
 * swap in other implementations. A swap destroys the previous object, so a reference fetched
 * before it must not be used afterwards. Frame time and the routine runner have no setter, which
 * keeps the runner's pointer to the time good.
 */
#include "host/Services.h"

#include "host/AudioDevice.h"
#include "host/GameTime.h"
#include "host/MemoryStore.h"
#include "host/Platform.h"
#include "host/Random.h"
#include "host/Routine.h"
#include "host/WallClock.h"

namespace host {

Services &Services::Get() {
    static Services services;
    return services;
}

// The runner takes a reference to *m_time, so m_time must stay declared before m_routines in the
// class: members are built in declaration order.
Services::Services()
    : m_clock(std::make_unique<SystemWallClock>()), m_time(std::make_unique<GameTime>()),
      m_routines(std::make_unique<RoutineRunner>(*m_time)), m_store(std::make_unique<MemoryStore>()),
      m_random(std::make_unique<Random>(Random::FromEnvironment())), m_platform(std::make_unique<Platform>()),
      m_audio(std::make_unique<AudioDevice>()) {}

// Defined here because unique_ptr needs the complete service types to delete them.
Services::~Services() = default;

WallClock &Services::Clock() { return *m_clock; }
GameTime &Services::Time() { return *m_time; }
RoutineRunner &Services::Routines() { return *m_routines; }
KeyValueStore &Services::Store() { return *m_store; }
Random &Services::Rng() { return *m_random; }
Platform &Services::Device() { return *m_platform; }
AudioDevice &Services::Audio() { return *m_audio; }

// Installing nothing puts the default back, so a lookup never finds an empty slot.
void Services::SetClock(std::unique_ptr<WallClock> clock) {
    m_clock = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}
void Services::SetStore(std::unique_ptr<KeyValueStore> store) {
    m_store = store ? std::move(store) : std::make_unique<MemoryStore>();
}
void Services::SetPlatform(std::unique_ptr<Platform> platform) {
    m_platform = platform ? std::move(platform) : std::make_unique<Platform>();
}
void Services::SetAudio(std::unique_ptr<AudioDevice> audio) {
    m_audio = audio ? std::move(audio) : std::make_unique<AudioDevice>();
}
void Services::SeedRandom(unsigned long long seed) { m_random->Seed(seed); }

} // namespace host
