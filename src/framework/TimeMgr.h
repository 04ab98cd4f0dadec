#pragma once
// The game clock: wall-clock epoch seconds for every stored timer, and the
// minutes played while the factories earn, which feed the play-time missions.
#include "framework/SaveKeys.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string_view>

class TimeMgr : public Singleton<TimeMgr> {
public:
    static constexpr std::string_view COUNT_MINUTE_KEY = SaveKeys::COUNT_MINUTE;
    // Lifecycle: Init reads the stored minutes; Update runs every frame.
    void Init();
    void Clear();
    void Update();

    // Minutes counted so far; setting also stores them.
    int32_t CountMinute() const { return m_countMinute; }
    void SetCountMinute(int32_t value);

    // Now since 1970-01-01 UTC in seconds (bflag) or milliseconds, rounded to
    // the nearest whole unit, a half to the even neighbour.
    static int64_t GetTimeStamp(bool bflag);

    // Where the clock reads the total income per second of all factories
    // (the factory manager installs it); without one, there is no income and
    // no minute counts.
    using IncomeSource = double (*)();
    void SetIncomeSource(IncomeSource source) { m_incomeSource = source; }

private:
    int32_t m_countMinute = 0;
    float countTime = 0; // seconds towards the next minute; not stored
    IncomeSource m_incomeSource = nullptr;
};
