#pragma once
// StoredValue: one value as a store holds it (an integer, a real, text or raw
// bytes) and how it reads as each kind the game asks for. A save edited by
// hand or by another tool may hold a wallet as the integer 777 where the game
// writes the text "777"; whatever is a number reads as that number in every
// kind, and only what cannot be one is logged and answered with nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class StoredValue {
public:
    // Making: a text or bytes value only views its characters.
    static StoredValue Integer(int64_t value) { return StoredValue(value); }
    static StoredValue Real(double value) { return StoredValue(value); }
    static StoredValue Text(std::string_view text) { return StoredValue(Chars{text, false}); }
    static StoredValue Bytes(std::string_view bytes) { return StoredValue(Chars{bytes, true}); }

    // Reading as a kind; key names the value in the log lines. Numbers beyond
    // a kind's range read as its nearest end (logged), reals as ints rounded.
    std::optional<int> AsInt(std::string_view key) const;
    std::optional<float> AsFloat(std::string_view key) const;
    std::optional<std::string> AsString(std::string_view key) const;

private:
    struct Chars {
        std::string_view text;
        bool bytes; // stored as raw bytes: read as text only when they spell a number
    };
    using Value = std::variant<int64_t, double, Chars>;
    explicit StoredValue(Value value) : m_value(value) {}
    // The number the value is, if it is one; logs when it is not.
    std::optional<double> Number(std::string_view key) const;
    Value m_value;
};

} // namespace host
