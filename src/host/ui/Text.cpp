/*
 * Breaks a label's text into lines and picks its font size. WrapText splits the text at newlines,
 * fills each line with units from NextUnit and writes the result through LineWriter. Text::Layout
 * runs it for the current rectangle, stepping the size down when best fit is on, and caches the
 * result until the version, rectangle size or text measurer changes. Since Layout is const yet
 * rewrites that cache, the reference it returns shows new content after a later relayout.
 */
#include "host/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/TextMeasurer.h"
#include "host/ui/UiFields.h"

namespace host {

bool ReadTextAnchor(TemplateFields &f, std::string_view key, TextAnchor &out) {
    return ReadEnum(f, key, out,
                    {{"UpperLeft", TextAnchor::UpperLeft},
                     {"UpperCenter", TextAnchor::UpperCenter},
                     {"UpperRight", TextAnchor::UpperRight},
                     {"MiddleLeft", TextAnchor::MiddleLeft},
                     {"MiddleCenter", TextAnchor::MiddleCenter},
                     {"MiddleRight", TextAnchor::MiddleRight},
                     {"LowerLeft", TextAnchor::LowerLeft},
                     {"LowerCenter", TextAnchor::LowerCenter},
                     {"LowerRight", TextAnchor::LowerRight}});
}

namespace {

// Rounding in summed glyph widths must not push an exactly fitting line over.
constexpr float WIDTH_SLACK = 0.01f;

// The piece of `para` from `pos` that is never split unless it alone overflows: a word, a space,
// or one wide character; empty at the end.
std::string_view NextUnit(std::string_view para, size_t pos) {
    size_t end = pos;
    if (end >= para.size()) {
        return {};
    }
    // NextCodePoint moves `end` past the character it reads. "ab cd" is thus handed out as "ab", "
    // " and "cd" over three calls.
    char32_t c = NextCodePoint(para, end);
    if (c != U' ' && !IsWideCodePoint(c)) {
        // `end` moves up only after a character has been accepted, so the space or wide character
        // that stops the loop is left for the next unit.
        for (size_t next = end; next < para.size(); end = next) {
            c = NextCodePoint(para, next);
            if (c == U' ' || IsWideCodePoint(c)) {
                break;
            }
        }
    }
    return para.substr(pos, end - pos);
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// The lines of one wrap, written over the strings of the last one (a re-laid-out label with
// lines as long as before allocates nothing).
class LineWriter {
public:
    LineWriter(TextLayoutResult &out, const TextMeasurer &m, float fontSize, bool bold)
        : m_out(out), m_measurer(m), m_fontSize(fontSize), m_bold(bold) {
        // Only the widths are emptied; the old line strings stay so Push can write over them.
        out.widths.clear();
    }
    // Drops lines left from a longer earlier wrap. The line count in `out` is right only once the
    // writer is destroyed.
    ~LineWriter() { m_out.lines.resize(m_count); }
    void Push(std::string_view line) {
        // Trimming comes before measuring, so blanks at the end do not count towards the width.
        line = TrimSpaces(line);
        m_out.widths.push_back(m_measurer.LineWidth(line, m_fontSize, m_bold));
        if (m_count < m_out.lines.size()) {
            m_out.lines[m_count].assign(line);
        } else {
            m_out.lines.emplace_back(line);
        }
        ++m_count;
    }

private:
    TextLayoutResult &m_out;
    const TextMeasurer &m_measurer;
    float m_fontSize;
    bool m_bold;
    size_t m_count = 0;
};

} // namespace

// A line is always one stretch of its paragraph (units are taken in order, a line starts anew at
// a unit or where a long word was cut), so lines are views into the text until written.
void WrapText(const std::string &text, float fontSize, bool bold, float maxWidth, TextLayoutResult &out) {
    const TextMeasurer &m = TextMeasurer::Current();
    LineWriter lines(out, m, fontSize, bold);
    auto fits = [&](std::string_view s) { return m.LineWidth(s, fontSize, bold) <= maxWidth + WIDTH_SLACK; };
    std::string_view all(text);
    size_t start = 0;
    // The test is <= so that text ending in a newline gets a last empty line: "a\n" gives "a" and
    // "". Empty text gives one empty line.
    while (start <= all.size()) {
        size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // A width of zero or less means no wrapping: each paragraph becomes one line.
        if (maxWidth <= 0) {
            lines.Push(para);
        } else {
            size_t from = 0, to = 0; // the line being filled: para[from, to)
            for (size_t at = 0; at < para.size();) {
                std::string_view unit = NextUnit(para, at);
                at += unit.size();
                // This also drops blanks at the start of a paragraph, but only when wrapping is
                // on.
                if (from == to && unit == " ") {
                    from = to = at; // no leading blanks on a wrapped line
                    continue;
                }
                // The first unit of a line is taken even if it is too wide; the loop below then
                // cuts it.
                if (from == to || fits(para.substr(from, at - from))) {
                    to = at;
                } else {
                    lines.Push(para.substr(from, to - from));
                    // An overflowing space is swallowed by the break, while a word starts the next
                    // line. With characters 10 wide and a limit of 50, "aaa bbb" breaks at "bbb":
                    // at is 7, so from becomes 4, and "aaa " is written as "aaa".
                    from = unit == " " ? at : at - unit.size();
                    to = at;
                }
                // A word wider than the line is cut where it overflows.
                while (!fits(para.substr(from, to - from))) {
                    std::string_view line = para.substr(from, to - from);
                    size_t cut = 0;
                    for (size_t p = 0; p < line.size();) {
                        size_t next = p;
                        NextCodePoint(line, next);
                        // Testing cut > 0 takes at least one character whatever its width. With a
                        // limit of 50 and characters 10 wide, "abcdefgh" is cut after "abcde" and
                        // "fgh" goes round again.
                        if (cut > 0 && !fits(line.substr(0, next))) {
                            break;
                        }
                        cut = next;
                        p = next;
                    }
                    // A single character wider than the line cannot be cut further, so it stays
                    // whole and overflows.
                    if (cut == 0 || cut >= line.size()) {
                        break;
                    }
                    lines.Push(line.substr(0, cut));
                    from += cut;
                }
            }
            // Runs for an empty paragraph as well, which keeps blank lines in the text.
            lines.Push(para.substr(from, to - from));
        }
        if (nl == std::string_view::npos) {
            break;
        }
        start = nl + 1;
    }
}

// Labels start out of hit-testing; the "raycastTarget" field can put them back in.
Text::Text() { SetRaycastTarget(false); }

void Text::SetText(const std::string &text) {
    if (text != m_text) {
        m_text = text;
        MarkDirty();
    }
}

void Text::SetFontSize(float size) {
    // Sizes below 1 are raised before the comparison, so setting 0 twice marks the label dirty
    // once at most.
    size = std::max(1.0f, size);
    if (size != m_fontSize) {
        m_fontSize = size;
        MarkDirty();
    }
}

void Text::SetBold(bool bold) {
    if (bold != m_bold) {
        m_bold = bold;
        MarkDirty();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != m_alignment) {
        m_alignment = alignment;
        MarkDirty();
    }
}

// Settings are not compared with the old ones, so each call marks the label dirty.
void Text::SetSettings(const Settings &settings) {
    m_settings = settings;
    MarkDirty();
}

const TextLayoutResult &Text::Layout() const {
    glm::vec2 rect = Rect() != nullptr ? Rect()->Size() : glm::vec2(0.0f);
    // All three must match: the same text wraps differently in a rectangle of another size or with
    // another measurer.
    if (m_layoutVersion == Version() && m_layoutRect == rect &&
        m_layoutMeasurer == TextMeasurer::Generation()) {
        return m_layout;
    }
    m_layoutVersion = Version();
    m_layoutMeasurer = TextMeasurer::Generation();
    m_layoutRect = rect;
    const TextMeasurer &m = TextMeasurer::Current();
    float maxWidth = m_settings.wrap ? rect.x : 0.0f;
    // Each trial wraps straight into m_layout, so its contents are provisional until the final
    // WrapText below.
    auto fits = [&](float size) {
        WrapText(m_text, size, m_bold, maxWidth, m_layout);
        float height =
            m.LineHeight(size) * m_settings.lineSpacing * static_cast<float>(m_layout.lines.size());
        float widest = m_layout.widths.empty()
                           ? 0.0f
                           : *std::max_element(m_layout.widths.begin(), m_layout.widths.end());
        return height <= rect.y + 0.01f && widest <= rect.x + 0.01f;
    };
    float size = m_fontSize;
    if (m_settings.bestFit) {
        float lo = FitSmallest();
        size = FitLargest();
        // The smallest size is used without a test, even if the text still overflows. With sizes
        // 10 to 13 and text that never fits, 13, 12 and 11 are tried and 10 is taken.
        while (size > lo && !fits(size)) {
            size -= 1.0f;
        }
    }
    WrapText(m_text, size, m_bold, maxWidth, m_layout);
    m_layout.fontSize = size;
    m_layout.lineHeight = m.LineHeight(size) * m_settings.lineSpacing;
    if (!m_settings.verticalOverflow && m_layout.lineHeight > 0) {
        // Keeps only whole lines, but at least one: a height of 100 with lines of 30 keeps 3.
        // Lines and widths are cut together because they run in parallel.
        auto keep = static_cast<size_t>(std::max(1.0f, std::floor((rect.y + 0.01f) / m_layout.lineHeight)));
        if (m_layout.lines.size() > keep) {
            m_layout.lines.resize(keep);
            m_layout.widths.resize(keep);
        }
    }
    // Measured again after the cut, so the size covers only the lines that were kept.
    float widest =
        m_layout.widths.empty() ? 0.0f : *std::max_element(m_layout.widths.begin(), m_layout.widths.end());
    m_layout.size = {widest, m_layout.lineHeight * static_cast<float>(m_layout.lines.size())};
    return m_layout;
}

// Taking the lesser of the two copes with limits given the wrong way round: a minimum of 40 and a
// maximum of 20 give 20, and FitLargest then gives 20 too.
float Text::FitSmallest() const { return std::max(1.0f, std::min(m_settings.minSize, m_settings.maxSize)); }

// A broken maxSize (infinite, or past where steps of 1 tell sizes apart) would step down forever.
float Text::FitLargest() const {
    constexpr float LARGEST = 4096.0f;
    float top = std::isfinite(m_settings.maxSize) ? std::min(m_settings.maxSize, LARGEST) : LARGEST;
    return std::max(FitSmallest(), top);
}

// Steps through the same sizes as the search in Layout, including the last one: limits of 10 and
// 13 give 13, 12, 11 and 10. Without best fit the fixed size is the only entry.
std::vector<float> Text::FitSizes() const {
    std::vector<float> sizes;
    if (!m_settings.bestFit) {
        return {m_fontSize};
    }
    float lo = FitSmallest();
    for (float size = FitLargest();; size -= 1.0f) {
        sizes.push_back(size);
        if (size <= lo) {
            break;
        }
    }
    return sizes;
}

// The size the text would take with no wrapping at the set font size, ignoring best fit and the
// rectangle. It wraps into a temporary so the cached layout stays untouched.
glm::vec2 Text::PreferredSize() const {
    TextLayoutResult tmp;
    WrapText(m_text, m_fontSize, m_bold, 0.0f, tmp);
    float widest = tmp.widths.empty() ? 0.0f : *std::max_element(tmp.widths.begin(), tmp.widths.end());
    return {widest, TextMeasurer::Current().LineHeight(m_fontSize) * m_settings.lineSpacing *
                        static_cast<float>(tmp.lines.size())};
}

} // namespace host

namespace host {

void Text::ReadFields(TemplateFields &f) {
    // Starts from the current colour and calls the setter only if the field was read.
    glm::vec4 color = Color();
    if (f.GetColor("color", color)) {
        SetColor(color);
    }
    bool raycast = RaycastTarget();
    if (f.Get("raycastTarget", raycast)) {
        SetRaycastTarget(raycast);
    }
    f.Get("text", m_text);
    f.Get("fontSize", m_fontSize);
    // The fields are written past the setters, so the lower limit of SetFontSize is applied again
    // here, and one MarkDirty at the end covers them all.
    m_fontSize = std::max(1.0f, m_fontSize);
    f.Get("bold", m_bold);
    ReadTextAnchor(f, "alignment", m_alignment);
    Settings &s = m_settings;
    f.Get("wrap", s.wrap);
    f.Get("verticalOverflow", s.verticalOverflow);
    f.Get("bestFit", s.bestFit);
    f.Get("minSize", s.minSize);
    f.Get("maxSize", s.maxSize);
    f.Get("lineSpacing", s.lineSpacing);
    f.GetObject("outline", [&](TemplateFields &o) {
        // Set inside the callback, so the outline needs no separate on switch in the template; the
        // shadow below works alike.
        s.outline = true;
        o.GetColor("color", s.outlineColor);
        o.Get("width", s.outlineWidth);
    });
    f.GetObject("shadow", [&](TemplateFields &o) {
        s.shadow = true;
        o.GetColor("color", s.shadowColor);
        o.Get("offset", s.shadowOffset);
    });
    MarkDirty();
}

} // namespace host
