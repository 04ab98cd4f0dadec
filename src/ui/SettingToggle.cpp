/*
 * Binds one on/off switch to a stored setting: the template picks which one, a click flips it
 * through SettingsMgr, and the two state children are redrawn from the stored value. The component
 * keeps no copy of the state, so Refresh can run at any time to catch up with it. Clicks are
 * handled from OnEnable until OnDisable.
 */
#include "ui/SettingToggle.h"

#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/Button.h"

void SettingToggle::ReadFields(host::TemplateFields &fields) {
    std::string name;
    if (!fields.Get("setting", name)) {
        return;
    }
    if (name == "Music") {
        setting = Setting::Music;
    } else if (name == "Sound") {
        setting = Setting::Sound;
    } else if (name == "Vibrate") {
        setting = Setting::Vibrate;
    } else {
        // An unknown name is reported and leaves the setting as it was.
        fields.Error("setting", "expected \"Music\", \"Sound\" or \"Vibrate\"");
    }
}

bool SettingToggle::Value() const {
    const SettingsMgr &s = SettingsMgr::Instance();
    switch (setting) {
    case Setting::Music:
        return s.OpenMusic();
    case Setting::Sound:
        return s.OpenSound();
    case Setting::Vibrate:
        return s.OpenVirate();
    }
    return false;
}

void SettingToggle::Toggle() {
    SettingsMgr &s = SettingsMgr::Instance();
    switch (setting) {
    case Setting::Music:
        s.SetOpenMusic(!s.OpenMusic());
        // Called after the flip, because music has to react to the new value straight away.
        SoundMgr::Instance().RefreshMusic();
        break;
    case Setting::Sound:
        s.SetOpenSound(!s.OpenSound());
        break;
    case Setting::Vibrate:
        s.SetOpenVirate(!s.OpenVirate());
        break;
    }
    Refresh();
}

void SettingToggle::Refresh() {
    const bool on = Value();
    if (host::GameObject *o = GetGameObject()->Find("On")) {
        o->SetActive(on);
    }
    if (host::GameObject *o = GetGameObject()->Find("Off")) {
        o->SetActive(!on);
    }
}

void SettingToggle::OnEnable() {
    m_button = GetGameObject()->GetComponent<host::Button>();
    m_click.Add(m_button, [this] { Toggle(); });
    // The setting may have changed while this object was disabled.
    Refresh();
}

void SettingToggle::OnDisable() {
    m_click.Clear();
    m_button = nullptr;
}
