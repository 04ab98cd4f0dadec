#pragma once
// UiShow: null-safe setters the list windows share, so a row whose template
// lacks a widget, or whose data is damaged (NaN, a zero goal), still draws the
// rest of itself.
#include <string>

namespace host {
class Component;
class GameObject;
class Image;
class Text;
} // namespace host

class UiShow {
public:
    // Labels and visibility (nothing for a null target)
    static void Text(host::Text *text, const std::string &value);
    static void Active(host::GameObject *object, bool active);
    static void Active(const host::Component *component, bool active);
    // Fill amount part / whole, clamped to [0, 1]; 0 when whole is not a positive finite number.
    static void Fill(host::Image *image, double part, double whole);
    // Sets a column's height to `rows` rows of `rowHeight` with its vertical
    // layout's spacing and padding (layout groups place rows, they do not grow);
    // returns the height.
    static float FitColumn(host::GameObject *column, int rows, float rowHeight);
    // A float as the game shows one: up to seven significant digits ("15", "0.5", "-2").
    static std::string FloatText(float value);
};
