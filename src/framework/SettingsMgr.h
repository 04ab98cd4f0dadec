#pragma once
// The player's two switches, music and vibration, kept in the store as 1 or 0
// (both off on a fresh install), and the vibration call.
#include <string_view>

#include "framework/SaveKeys.h"
#include "framework/Singleton.h"

// How strong a vibration the caller asks for.
enum class VibrateKind { LightImpact, MediumImpact, HeavyImpact };

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Store keys of the two switches (texts in SaveKeys)
    static constexpr std::string_view MUSIC_KEY = SaveKeys::OPEN_MUSIC;
    static constexpr std::string_view VIRATE_KEY = SaveKeys::OPEN_VIRATE;
    // Lifecycle: Init reads both switches; the rest do nothing.
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Switches (setting one stores it at once)
    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVirate() const { return m_OpenVirate; }
    void SetOpenVirate(bool value);

    // A haptic pulse of the kind when vibration is on (logs "PlayVibrate"); nothing otherwise.
    void PlayVibrate(VibrateKind kind);

    // The pulse length of each kind, in milliseconds.
    static int PulseMilliseconds(VibrateKind kind);

private:
    bool m_openMusic = false;
    bool m_OpenVirate = false;
};
