#pragma once
// Values that are only written on SaveGame (a factory's uncollected cash, the
// achievement counts) would be lost by a crash or a kill. Their owners also
// register a saver here; the factory manager ticks it with the real frame time
// while play runs, and every INTERVAL seconds of play each saver runs once.
#include "framework/Singleton.h"

#include <functional>
#include <vector>

class PeriodicSave : public Singleton<PeriodicSave> {
public:
    // Longest stretch of play whose values may be unsaved.
    static constexpr float INTERVAL = 5.0f;

    // Savers, by owner: a second Add of the same owner replaces its saver.
    void Add(const void *owner, std::function<void()> save);
    void Remove(const void *owner);
    size_t Count() const { return m_savers.size(); }

    // Advances the play clock; runs every saver when the interval has passed.
    void Tick(float realDelta);
    // Runs every saver now and restarts the interval.
    void SaveNow();

private:
    struct Saver {
        const void *owner;
        std::function<void()> save;
    };
    std::vector<Saver> m_savers;
    float m_elapsed = 0;
};
