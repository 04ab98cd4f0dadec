#pragma once
// SettingWindow: everything it shows and does comes from its template.
#include "ui/BaseWindowWrapper.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr const char *CLASS_NAME = "SettingWindow";
};
