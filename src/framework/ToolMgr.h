#pragma once
// The game's small display helpers: the short number notation every amount
// is shown in ("1.5K"), minutes:seconds text, colour parsing, an inclusive
// random range and a point rotation. All text is "en-US" whatever the locale.
#include "framework/Singleton.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

class ToolMgr : public Singleton<ToolMgr> {
public:
    // Number notation: divide by 1000 until below 10^unitCount, print with at
    // most two decimals, append the units-table suffix. Negative amounts are
    // never shortened.
    std::string ACNum(double num, bool getFloat = false, int unitCount = 3) const;
    // The same, rounded to a whole number.
    std::string ACNumToRound(double num, int unitCount = 3) const;
    // The suffix for `Units` divisions by 1000; empty for 0 and for as many
    // divisions as the units table has rows, or more.
    std::string GetUnit(int Units) const;

    // "mm:ss" (minutes grow past 59); "--:--" for 0 unless containZero.
    std::string GetTimeDesc(float _second, bool containZero) const;

    // An HTML colour ("#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name)
    // as red, green, blue, alpha in 0..1; transparent black after an error log.
    glm::vec4 HexToColor(std::string_view hex) const;

    // A uniformly random integer from min to max inclusive.
    static int RangeWithMax(int min, int max);
    // pos1 rotated about centerPos by `angle` degrees, in the x-y plane, or in
    // the x-z plane when yAxis.
    static glm::vec3 GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis);

    // The units table, installed by the reference data: its row count and the
    // suffix under a row key (null when there is no such row).
    struct UnitSource {
        int (*rowCount)() = nullptr;
        const std::string *(*part)(int key) = nullptr;
    };
    void SetUnitSource(UnitSource source) { m_units = source; }

private:
    std::string_view UnitSuffix(int units) const;

    UnitSource m_units;
};
