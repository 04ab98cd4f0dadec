#pragma once
// The player's switches, kept in the store as 1 or 0: music and vibration (both
// off on a fresh install) and sound effects (on on a fresh install); and the
// vibration call.
#include <string_view>

#include "framework/SaveKeys.h"
#include "framework/Singleton.h"

// How strong a vibration the caller asks for.
enum class VibrateKind { LightImpact, MediumImpact, HeavyImpact };

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Store keys of the switches (texts in SaveKeys)
    static constexpr std::string_view MUSIC_KEY = SaveKeys::OPEN_MUSIC;
    static constexpr std::string_view VIRATE_KEY = SaveKeys::OPEN_VIRATE;
    static constexpr std::string_view SOUND_KEY = SaveKeys::OPEN_SOUND;
    // Lifecycle: Init reads the switches; the rest do nothing.
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Switches (setting one stores it at once)
    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVirate() const { return m_OpenVirate; }
    void SetOpenVirate(bool value);
    bool OpenSound() const { return m_openSound; }
    void SetOpenSound(bool value);

    // A haptic pulse of the kind when vibration is on (logs "PlayVibrate"); nothing otherwise.
    void PlayVibrate(VibrateKind kind);

    // The pulse length of each kind, in milliseconds.
    static int PulseMilliseconds(VibrateKind kind);

private:
    bool m_openMusic = false;
    bool m_OpenVirate = false;
    bool m_openSound = true;
};
