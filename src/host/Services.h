#pragma once
// The host services the game layers reach: wall clock, frame time, routines,
// store, random, platform calls, sound. One process-wide registry; tests and the app
// install the implementations they want (defaults: system clock, memory store).
#include <memory>

namespace host {

class WallClock;
class GameTime;
class RoutineRunner;
class KeyValueStore;
class Random;
class Platform;
class AudioDevice;

class Services {
public:
    static Services &Get();

    // Access
    WallClock &Clock();
    GameTime &Time();
    RoutineRunner &Routines();
    KeyValueStore &Store();
    Random &Rng();
    Platform &Device();
    AudioDevice &Audio();

    // Installation (takes ownership)
    void SetClock(std::unique_ptr<WallClock> clock);
    void SetStore(std::unique_ptr<KeyValueStore> store);
    void SetPlatform(std::unique_ptr<Platform> platform);
    void SetAudio(std::unique_ptr<AudioDevice> audio);
    void SeedRandom(unsigned long long seed);

private:
    Services();
    ~Services();
    std::unique_ptr<WallClock> m_clock;
    std::unique_ptr<GameTime> m_time;
    std::unique_ptr<RoutineRunner> m_routines;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<AudioDevice> m_audio;
};

} // namespace host
