#pragma once
// Offline earnings: remembers when the player left (and, every few seconds of
// play, that they were still there), measures the absence when they come back
// (capped), announces it to the factories and opens the offline window for
// long absences; and the arithmetic that turns an absence into cash (the
// reward share and the boost-aware integration of income).
#include "framework/SaveKeys.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <string_view>

class OfflineMgr : public Singleton<OfflineMgr> {
public:
    static constexpr std::string_view OFFLINE_WINDOW = "OfflineWindow";
    static constexpr std::string_view OFFLINE_DATE_KEY = SaveKeys::OFFLINE_DATE;

    // Lifecycle: Init reads the stored date; the rest do nothing.
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Epoch second of the last departure or return; setting stores it.
    int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(int64_t value);

    // The counted absence in seconds (capped; negative when the clock went back).
    int64_t CountOffTime() const;
    // The player leaves (true) or comes back (false); ignored before Init.
    void OnPause(bool pause);
    // The periodic save during play: the present becomes the leave time (not while away).
    void SavePlayTime();
    // The absence counted by the last return, for the offline window.
    int64_t LastOffTime() const { return m_lastOffTime; }

    // Share of the normal income paid for offline time.
    float GetOffTimeRewardMul() const;
    // Income per second integrated over `time` seconds with the boosts that
    // had time left at the last save.
    double CountBoostReward(double income, int64_t time) const;

    int maxOffTime = 300;
    int showWindowTime = 60;
    float rewardMul = 0.1f;

private:
    int64_t m_offlineDate = 0;
    int64_t m_lastOffTime = 0;
    bool hasInit = false;
    bool away = false; // between OnPause(true) and the return
};
