#pragma once
// Names of enumeration members, for reading table cells and building store
// keys. Each enumeration used by a table column is declared with
// STACKYARD_ENUM (framework/EnumCatalogue.h), which gives its EnumInfo.
#include "framework/EnumCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace enuminfo {
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ParseNumber(std::string_view text, int32_t &out);
} // namespace enuminfo

// The member's name, or empty for a value that names no member.
template <class E> std::string_view EnumName(E value) {
    for (const EnumMember &m : EnumInfo<E>::MEMBERS) {
        if (m.value == static_cast<int32_t>(value)) {
            return m.name;
        }
    }
    return {};
}

// The member's name, or the number as text for a value that names no member.
template <class E> std::string EnumText(E value) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

// A member name in any letter case, or a decimal number (kept even when no
// member has it). Surrounding blanks are ignored. False for anything else.
template <class E> bool TryParseEnum(std::string_view text, E &out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    for (const EnumMember &m : EnumInfo<E>::MEMBERS) {
        if (enuminfo::EqualsIgnoreCase(m.name, text)) {
            out = static_cast<E>(m.value);
            return true;
        }
    }
    int32_t n = 0;
    if (enuminfo::ParseNumber(text, n)) {
        out = static_cast<E>(n);
        return true;
    }
    return false;
}
