/*
 * Holds the player's switches in memory and writes each change straight through to the store.
 * Reads come from memory alone, so until Init has run they show the built-in defaults, not the
 * saved choices.
 */
#include "framework/SettingsMgr.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"

void SettingsMgr::Init() {
    m_OpenVirate = LocalSave::GetBool(SaveKeys::OPEN_VIRATE, false);
    m_openMusic = LocalSave::GetBool(SaveKeys::OPEN_MUSIC, false);
    m_openSound = LocalSave::GetBool(SaveKeys::OPEN_SOUND, true);
}

void SettingsMgr::SetOpenMusic(bool value) {
    m_openMusic = value;
    LocalSave::SetBool(SaveKeys::OPEN_MUSIC, value);
}

void SettingsMgr::SetOpenSound(bool value) {
    m_openSound = value;
    LocalSave::SetBool(SaveKeys::OPEN_SOUND, value);
}

void SettingsMgr::SetOpenVirate(bool value) {
    m_OpenVirate = value;
    LocalSave::SetBool(SaveKeys::OPEN_VIRATE, value);
}

int SettingsMgr::PulseMilliseconds(VibrateKind kind) {
    switch (kind) {
    case VibrateKind::LightImpact:
        return 10;
    case VibrateKind::MediumImpact:
        return 20;
    case VibrateKind::HeavyImpact:
        return 35;
    }
    // Reached only by a value outside the enumeration, which gets the same pulse as LightImpact.
    return 10;
}

void SettingsMgr::PlayVibrate(VibrateKind kind) {
    // With vibration off, neither the device call nor the log line happens.
    if (!m_OpenVirate) {
        return;
    }
    host::Services::Get().Device().HapticPulse(PulseMilliseconds(kind));
    host::Log::Info("PlayVibrate");
}
