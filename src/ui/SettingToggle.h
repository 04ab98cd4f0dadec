#pragma once
// SettingToggle: a switch in the settings window bound to one of the player's
// stored settings ("Music", "Sound" or "Vibrate"). A click flips and stores
// it (the music starts or stops at once); the children "On" and "Off" show the state.
#include "host/scene/Component.h"
#include "ui/ButtonClicks.h"

#include <string>

namespace host {
class Button;
}

class SettingToggle : public host::ComponentOf<SettingToggle> {
public:
    enum class Setting { Music, Sound, Vibrate };
    const char *TypeName() const override { return "SettingToggle"; }
    void ReadFields(host::TemplateFields &fields) override;

    Setting setting = Setting::Music;

    bool Value() const;
    void Toggle();
    // Shows the stored state.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Button *m_button = nullptr;
    ButtonClicks m_click;
};
