#pragma once
// The wall-clock timer of one boost type: the epoch second it ends (stored,
// so boosts keep running out while the game is closed) and the epoch second
// of the last save while the game ran, which the offline reward reads.
#include "framework/SaveKeys.h"
#include "refdata/RefEnums.h"

#include <cstdint>
#include <string>
#include <string_view>

class BoostTimer {
public:
    static constexpr std::string_view TOTAL_TIME_KEY = SaveKeys::BOOST_TOTAL_TIME;
    static constexpr std::string_view LAST_TIME_KEY = SaveKeys::BOOST_LAST_TIME;

    // Takes multiple and icon from the first boost row of the type, loads both times.
    explicit BoostTimer(BoostType type);

    // Stored properties
    int64_t TotalTime() const { return m_totalTime; }
    void SetTotalTime(int64_t value);
    int64_t LastTime() const { return m_lastTime; }
    void SetLastTime(int64_t value);

    // One frame: a running timer checks itself once a second.
    void Update();
    // Starts or stops the timer by the clock and reports the seconds left.
    void CountTime();
    // Adds seconds to the end (from now when the boost had ended).
    void AddTime(int64_t addTime);
    void QuitGame();
    // Seconds that were left at the last save, or 0.
    int64_t GetChange() const;

    BoostType type;
    std::string iconStr;
    int64_t OffestTime = 0; // seconds left
    float multiple = 1.0f;
    float curTime = 0;
    float refreshTime = 1.0f;
    bool inUse = false;

private:
    std::string m_totalKey;
    std::string m_lastKey;
    int64_t m_totalTime = 0;
    int64_t m_lastTime = 0;
};
