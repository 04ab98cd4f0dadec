#pragma once
// The facade of the persistent store, with the game's value encodings:
// booleans as the integers 1 and 0 (only 1 reads true), doubles as whole-number
// text ("0" format, halves away from zero), 64-bit integers as decimal text.
// Every write is durable when the setter returns.
#include <cstdint>
#include <string>
#include <string_view>

class LocalSave {
public:
    // The store's own kinds
    static int GetInt(std::string_view key, int defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);
    static bool HasKey(std::string_view key);

    // Doubles as text: read with Util::TryDoubleParse (bad text gives 0 and an error log).
    static double GetDouble(std::string_view key, std::string_view defaultText = "0");
    static void SetDouble(std::string_view key, double value);
    // The text a double is stored as: "0" format, en-US.
    static std::string FormatDouble(double value);

    // 64-bit integers as text (epoch seconds, boost seconds); bad text gives 0.
    static int64_t GetInt64(std::string_view key, std::string_view defaultText = "0");
    static void SetInt64(std::string_view key, int64_t value);

    // Readers that know the value's valid range [lo, hi]: a stored value outside it
    // (a damaged or edited save) is clamped, with an error naming the key. A double
    // that is not finite is returned as it is, for its owner's own handling.
    static int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi);
    static double GetDoubleInRange(std::string_view key, double lo, double hi,
                                   std::string_view defaultText = "0");
    static int64_t GetInt64InRange(std::string_view key, int64_t lo, int64_t hi,
                                   std::string_view defaultText = "0");
};
