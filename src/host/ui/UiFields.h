#pragma once
// Reading enum fields of widget templates by name ("Filled", "MiddleCenter").
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "host/scene/TemplateFields.h"

namespace host {

template <class E>
bool ReadEnum(TemplateFields &f, std::string_view key, E &out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string text;
    if (!f.Get(key, text)) {
        return false;
    }
    for (const auto &[name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    f.Error(key, "unknown value \"" + text + "\"");
    return false;
}

} // namespace host
