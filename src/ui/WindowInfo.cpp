/*
 * Fills a window's settings from its template. Enumerations are given by name and matched against
 * the tables below, while the other fields are read directly.
 */
#include "ui/WindowInfo.h"

#include "host/scene/TemplateFields.h"

#include <array>
#include <string_view>

namespace {

// Reads an enumeration given by its name; a bad value is reported and left alone.
template <class E, size_t N>
void ReadEnum(host::TemplateFields &fields, std::string_view key, const std::array<std::string_view, N> &names,
              E &out) {
    // A missing key is no error: the member keeps its default.
    if (!fields.Has(key)) {
        return;
    }
    std::string text;
    if (!fields.Get(key, text)) {
        return;
    }
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return;
        }
    }
    fields.Error(key, "not a value of its enumeration");
}

// A name's position becomes the enumerator's value, so both tables must follow the order of their
// enumerations. "Tips" sits at index 2 and is therefore stored as value 2.
constexpr std::array<std::string_view, 4> WINDOW_TYPES{"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> ANIM_TYPES{"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"};

} // namespace

void WindowInfo::ReadFields(host::TemplateFields &fields) {
    ReadEnum(fields, "windowType", WINDOW_TYPES, windowType);
    ReadEnum(fields, "openAnimType", ANIM_TYPES, openAnimType);
    ReadEnum(fields, "closeAnimType", ANIM_TYPES, closeAnimType);
    fields.Get("animTime", animTime);
    fields.Get("closeOnEmpty", closeOnEmpty);
    fields.Get("mask", mask);
    fields.Get("defaultPos", defaultPos);
    fields.Get("openPos", openPos);
    fields.Get("group", group);
}
