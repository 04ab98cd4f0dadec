#pragma once
// Reading enum fields of widget templates by name ("Filled", "MiddleCenter"),
// and the "padding" field of layouts.
#include <glm/vec4.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// "padding": [left, right, top, bottom]; anything else is reported and leaves `out` as it is.
inline void ReadPadding(TemplateFields &f, glm::vec4 &out) {
    std::vector<float> pad;
    if (f.Get("padding", pad)) {
        if (pad.size() == 4) {
            out = {pad[0], pad[1], pad[2], pad[3]};
        } else {
            f.Error("padding", "expected [left, right, top, bottom]");
        }
    }
}

} // namespace host
