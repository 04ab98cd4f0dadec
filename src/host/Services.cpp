#include "host/Services.h"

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

Services::Services()
    : m_clock(std::make_unique<SystemWallClock>()), m_time(std::make_unique<GameTime>()),
      m_routines(std::make_unique<RoutineRunner>(*m_time)), m_store(std::make_unique<MemoryStore>()),
      m_random(std::make_unique<Random>()), m_platform(std::make_unique<Platform>()) {}

Services::~Services() = default;

WallClock &Services::Clock() { return *m_clock; }
GameTime &Services::Time() { return *m_time; }
RoutineRunner &Services::Routines() { return *m_routines; }
KeyValueStore &Services::Store() { return *m_store; }
Random &Services::Rng() { return *m_random; }
Platform &Services::Device() { return *m_platform; }

void Services::SetClock(std::unique_ptr<WallClock> clock) { m_clock = std::move(clock); }
void Services::SetStore(std::unique_ptr<KeyValueStore> store) { m_store = std::move(store); }
void Services::SetPlatform(std::unique_ptr<Platform> platform) { m_platform = std::move(platform); }
void Services::SeedRandom(unsigned long long seed) { m_random->Seed(seed); }

} // namespace host
